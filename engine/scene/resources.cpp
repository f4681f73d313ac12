/*
 * Loads templates, sounds and scenes by name from the asset folder. Templates and clips go through
 * the same steps: the cache, the record of earlier failures, the name check, then the disk. A
 * failed load is logged and remembered, so the name reads as empty from then on unless an asset is
 * added under it in code. Scenes are not cached: ReadScene parses the file at each call and hands
 * any error to its caller.
 */
#include "engine/scene/resources.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"

namespace fc {

namespace {

// Names become file names: keep them to plain names so that data cannot reach outside the asset tree.
bool IsSafeName(const std::string& name) {
  // "props/crate_1" passes; "../crate", "/crate" and "a..b" do not. The empty check has to come
  // first because front() needs a character, and the cast is there because isalnum is undefined
  // for negative char values.
  if (name.empty() || name.size() > 200) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.' ||
          c == '/'))
      return false;
  return name.find("..") == std::string::npos && name.front() != '/';
}

}  // namespace

Resources::Resources(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

// Fills in the error but does not log it, so each caller decides how to report it.
bool Resources::ReadJsonFile(const std::string& path, nlohmann::json& out, DataError& error) {
  std::ifstream in(path);
  if (!in) {
    error = {path, "", "expected a readable file"};
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  JsonTextError problem;
  if (!ParseJsonText(buffer.str(), out, problem)) {
    error = {path, problem.Where(), "expected " + problem.expected};
    return false;
  }
  return true;
}

Asset<Template> Resources::GetTemplate(const std::string& name, int depth) {
  if (auto it = templates_.find(name); it != templates_.end()) return {it->second, name};
  if (failed_.count(name)) return {};
  DataError error;
  // Each failure below leaves through here, so that it is logged, kept as the last error and
  // recorded against the name together.
  auto fail = [&](DataError e) {
    LogError("resources", e.ToString());
    lastError_ = e;
    failed_[name] = std::move(e);
    return Asset<Template>{};
  };
  if (!IsSafeName(name))
    return fail(
        {"", "", "expected a template name of letters, digits, _ - . /, not \"" + ShortText(name) + "\""});
  std::string path;
  // The order matters: a file in templates/ hides one of the same name in resources/.
  for (const char* dir : {"templates", "resources"}) {
    std::string candidate = assetsDir_ + "/" + dir + "/" + name + ".json";
    if (std::filesystem::exists(candidate)) {
      path = candidate;
      break;
    }
  }
  if (path.empty())
    return fail({assetsDir_ + "/templates/" + name + ".json", "", "expected a template file"});
  nlohmann::json j;
  if (!ReadJsonFile(path, j, error)) return fail(error);
  auto t = std::make_shared<Template>();
  t->name = name;
  t->file = path;
  if (!ParseObjectData(j, path, "", *this, t->root, error, depth)) return fail(error);
  t->root.templateRoot = true;
  // Stored only once parsing has succeeded, so a half-filled template is not shared.
  templates_[name] = t;
  return {t, name};
}

// Replaces a template already held under that name and clears any earlier failure.
void Resources::AddTemplate(const std::string& name, std::shared_ptr<Template> t) {
  failed_.erase(name);
  templates_[name] = std::move(t);
}

// On bad text nothing is added and the name is not marked as failed, so it keeps resolving as it
// did before. The name in angle brackets takes the place of a file path in errors.
void Resources::AddTemplateJson(const std::string& name, const std::string& jsonText) {
  auto t = std::make_shared<Template>();
  t->name = name;
  t->file = "<" + name + ">";
  DataError error;
  nlohmann::json j;
  JsonTextError problem;
  if (!ParseJsonText(jsonText, j, problem)) {
    lastError_ = {t->file, problem.Where(), "expected " + problem.expected};
    LogError("resources", lastError_.ToString());
    return;
  }
  if (!ParseObjectData(j, t->file, "", *this, t->root, error)) {
    LogError("resources", error.ToString());
    lastError_ = error;
    return;
  }
  t->root.templateRoot = true;
  AddTemplate(name, t);
}

Asset<AudioClip> Resources::GetClip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return {it->second, name};
  // The prefix keeps a missing sound apart from a missing template of the same name, as both share
  // one map.
  if (failed_.count("sound:" + name)) return {};
  auto fail = [&](const std::string& message) {
    DataError e{assetsDir_ + "/sounds/" + name, "", message};
    LogError("resources", e.ToString());
    lastError_ = e;
    failed_["sound:" + name] = e;
    return Asset<AudioClip>{};
  };
  if (!IsSafeName(name)) return fail("expected a sound name of letters, digits, _ - . /");
  // A .wav is preferred to an .ogg, and a .wav that cannot be read fails at once without trying
  // the other.
  for (const char* ext : {".wav", ".ogg"}) {
    std::string path = assetsDir_ + "/sounds/" + name + ext;
    if (!std::filesystem::exists(path)) continue;
    // This is remembered like any other failure, so the reader has to be installed before the
    // first request for a clip.
    if (!clipReader_) return fail("expected the audio layer to be installed (no sound reader)");
    std::string error;
    std::shared_ptr<const AudioClip> clip = clipReader_(path, name, error);
    if (!clip) return fail("expected a sound file: " + error);
    clips_[name] = clip;
    return {clip, name};
  }
  return fail("expected a .wav or .ogg file");
}

void Resources::AddNamedClip(const std::string& name, std::shared_ptr<const AudioClip> clip) {
  failed_.erase("sound:" + name);
  clips_[name] = std::move(clip);
}

// Static, so one installed reader serves each Resources in the process.
Resources::ClipReader Resources::clipReader_ = nullptr;

void Resources::SetClipReader(ClipReader reader) {
  clipReader_ = reader;
}

bool Resources::HasScene(const std::string& name) const {
  // Passing an error code makes file system problems read as false instead of throwing.
  std::error_code error;
  return IsSafeName(name) &&
         std::filesystem::is_regular_file(assetsDir_ + "/scenes/" + name + ".json", error);
}

bool Resources::HasClip(const std::string& name) const {
  // Clips added in code may have no file, or a name that the check below refuses, so the cache is
  // asked first.
  if (clips_.count(name)) return true;
  if (!IsSafeName(name)) return false;
  std::error_code error;
  for (const char* ext : {".wav", ".ogg"})
    if (std::filesystem::is_regular_file(assetsDir_ + "/sounds/" + name + ext, error)) return true;
  return false;
}

// The file path is set even on failure. Objects read before a bad entry stay in the list: if the
// third is bad, the first two remain.
bool Resources::ReadScene(const std::string& name, std::vector<ObjectData>& objects, std::string& file,
                          DataError& error) {
  file = assetsDir_ + "/scenes/" + name + ".json";
  if (!IsSafeName(name)) {
    error = {file, "", "expected a scene name of letters, digits, _ - ."};
    return false;
  }
  nlohmann::json j;
  if (!ReadJsonFile(file, j, error)) return false;
  // Asks contains first because operator[] on a non-const object would insert the missing key.
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    error = {file, "", "expected an object with an \"objects\" array"};
    return false;
  }
  for (auto& [key, value] : j.items())
    if (key != "objects" && key != "name") {
      error = {file, "/" + key, "expected only \"name\" and \"objects\""};
      return false;
    }
  objects.clear();
  // The scene counts as one tree whose top objects are its children.
  ObjectData whole;
  // The scene itself is not an object, so the count starts at zero and only real objects add to
  // it.
  whole.objectCount = 0;
  for (size_t i = 0; i < j["objects"].size(); ++i) {
    ObjectData data;
    const std::string place = "/objects/" + std::to_string(i);
    if (!ParseObjectData(j["objects"][i], file, place, *this, data, error)) return false;
    if (!CountIn(whole, data, j["objects"][i], file, place, error)) return false;
    objects.push_back(std::move(data));
  }
  return true;
}

}  // namespace fc
