/*
 * Turns animator JSON into controllers and keeps each result by file path for the rest of the run.
 * Load answers from its cache or reads the file, has the text parsed to JSON and hands that to
 * Parse. Parse takes parameters first, then clips, then states, because states refer to the other
 * two by name. The first bad value stops the parse: it fills the DataError with a JSON pointer to
 * the place and gives nullptr, which Load logs and caches like a success.
 */
#include "engine/animation/animator_controller.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/data_reading.hpp"

namespace fc {

namespace {

// Fills `clip` from one JSON object and stops with false at the first bad value. An absent length
// or loop keeps the struct's default, 1 second and looping. On failure the clip may be half
// filled, and Parse drops it.
bool ParseClip(const nlohmann::json& j, const std::string& file, const std::string& pointer,
               AnimationClip& clip, DataError& error) {
  if (!j.is_object()) return DataFail(error, file, pointer, "expected a clip object");
  if (j.contains("length")) {
    // Zero is refused as well as negatives, so every clip that passes has a length above 0.
    if (!j["length"].is_number() || j["length"].get<float>() <= 0)
      return DataFail(error, file, pointer + "/length", "expected a length in seconds above 0");
    clip.length = j["length"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return DataFail(error, file, pointer + "/loop", "expected true or false");
    clip.loop = j["loop"].get<bool>();
  }
  // A clip without tracks is valid and gets an empty list.
  const nlohmann::json tracks = j.value("tracks", nlohmann::json::array());
  if (!tracks.is_array()) return DataFail(error, file, pointer + "/tracks", "expected an array of tracks");
  for (size_t t = 0; t < tracks.size(); ++t) {
    std::string tp = pointer + "/tracks/" + std::to_string(t);
    AnimationTrack track;
    track.path = tracks[t].value("path", "");
    const nlohmann::json keys = tracks[t].value("keys", nlohmann::json::array());
    // A track that passes has at least one key, so its first and last keys exist.
    if (!keys.is_array() || keys.empty())
      return DataFail(error, file, tp + "/keys", "expected a non-empty array of keys");
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string kp = tp + "/keys/" + std::to_string(k);
      AnimationKey key;
      if (!keys[k].contains("t") || !keys[k]["t"].is_number())
        return DataFail(error, file, kp + "/t", "expected the key's time in seconds");
      key.time = keys[k]["t"].get<float>();
      // The tuples hold pointers into this key, so one loop body fills all three parts. For {"t":
      // 0.5, "rotation": [0, 90, 0]} only hasRotation becomes true; position and scale keep their
      // defaults with their flags false.
      for (auto [name, has, value] : {std::tuple{"position", &key.hasPosition, &key.position},
                                      std::tuple{"rotation", &key.hasRotation, &key.rotation},
                                      std::tuple{"scale", &key.hasScale, &key.scale}}) {
        if (!keys[k].contains(name)) continue;
        if (!ReadVec3(keys[k][name], *value))
          return DataFail(error, file, kp + "/" + name, "expected an array of 3 numbers");
        *has = true;
      }
      track.keys.push_back(key);
    }
    // The file may list keys in any order: times 1, 0, 0.5 become 0, 0.5, 1. Sorting after the
    // loop keeps the indices in error pointers those of the file. Keys with equal times have no
    // fixed order among themselves.
    std::sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    clip.tracks.push_back(std::move(track));
  }
  return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& j,
                                                              const std::string& name,
                                                              const std::string& file, DataError& error) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->file = file;
  // The comma runs DataFail for its effect on `error` and makes nullptr the returned value; the
  // other failures below do the same.
  if (!j.is_object()) return DataFail(error, file, "", "expected an object"), nullptr;
  const nlohmann::json parameters = j.value("parameters", nlohmann::json::object());
  const nlohmann::json clips = j.value("clips", nlohmann::json::object());
  for (auto& [pname, type] : parameters.items()) {
    // A type that is not a string becomes empty text, matches none of the three words and so ends
    // in the error below.
    std::string t = type.is_string() ? type.get<std::string>() : "";
    if (t == "int")
      c->parameters[pname] = AnimatorParameterType::Int;
    else if (t == "bool")
      c->parameters[pname] = AnimatorParameterType::Bool;
    else if (t == "trigger")
      c->parameters[pname] = AnimatorParameterType::Trigger;
    else
      return DataFail(error, file, "/parameters/" + pname, "expected \"int\", \"bool\" or \"trigger\""),
             nullptr;
  }
  for (auto& [cname, clipJson] : clips.items()) {
    AnimationClip clip;
    clip.name = cname;
    if (!ParseClip(clipJson, file, "/clips/" + cname, clip, error)) return nullptr;
    c->clips[cname] = std::move(clip);
  }
  const nlohmann::json states = j.value("states", nlohmann::json::array());
  if (!states.is_array() || states.empty())
    return DataFail(error, file, "/states", "expected a non-empty array of states"), nullptr;
  for (size_t i = 0; i < states.size(); ++i) {
    std::string sp = "/states/" + std::to_string(i);
    AnimatorState state;
    // A state without a name is called by its index: the third one becomes "State2".
    state.name = states[i].value("name", "State" + std::to_string(i));
    state.clip = states[i].value("clip", "");
    // A state may have no clip, but a clip it names must already be in the map, which is why clips
    // are parsed before states.
    if (!state.clip.empty() && !c->clips.count(state.clip))
      return DataFail(error, file, sp + "/clip", "expected a clip of this file, not \"" + state.clip + "\""),
             nullptr;
    // Without "when" the state has no conditions, so nothing can rule it out; put before others,
    // it would hide them.
    const nlohmann::json when = states[i].value("when", nlohmann::json::object());
    for (auto& [pname, value] : when.items()) {
      auto p = c->parameters.find(pname);
      if (p == c->parameters.end())
        return DataFail(error, file, sp + "/when/" + pname, "expected a declared parameter"), nullptr;
      // The declared type is copied into the condition, so judging it later needs no lookup in the
      // parameters.
      AnimatorCondition cond{pname, p->second};
      if (p->second == AnimatorParameterType::Int) {
        // A number written as 1.0 is a float to the JSON library and is refused here.
        if (!value.is_number_integer())
          return DataFail(error, file, sp + "/when/" + pname, "expected an integer"), nullptr;
        cond.intValue = value.get<int>();
      } else {
        // Triggers share this branch with bools, so their conditions are also written as true or
        // false.
        if (!value.is_boolean())
          return DataFail(error, file, sp + "/when/" + pname, "expected true or false"), nullptr;
        cond.boolValue = value.get<bool>();
      }
      state.conditions.push_back(cond);
    }
    // File order is kept, since the first state that holds wins.
    c->states.push_back(std::move(state));
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetsDir,
                                                                   const std::string& name) {
  // The key is the whole path, so one name under two asset directories makes two entries.
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  std::string file = assetsDir + "/animations/" + name + ".json";
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  std::shared_ptr<const AnimatorController> result;
  DataError error;
  std::ifstream in(file);
  // A name with ".." anywhere in it, such as "../menu", gets the same error as a file that cannot
  // be opened.
  if (name.find("..") != std::string::npos || !in) {
    error = {file, "", "expected a readable animator file"};
  } else {
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    JsonTextError problem;
    // Broken JSON text has no pointer yet, so the error carries the text position instead; Parse
    // fills `error` itself.
    if (!ParseJsonText(text.str(), j, problem))
      error = {file, problem.Where(), "expected " + problem.expected};
    else
      result = Parse(j, name, file, error);
  }
  if (!result) LogError("animation", error.ToString());
  // A nullptr is stored too, so a broken file is read and reported once, and mending it on disk
  // has no effect until the next run.
  cache[file] = result;
  return result;
}

}  // namespace fc
