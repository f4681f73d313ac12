/*
 * Turns a world's scene JSON and its mission templates into a plain list of missions. Read parses
 * the scene, finds the manager object and looks up the phases of each mission it names; Sample
 * then works on that result alone, without the disk. Names and phases are filled in step, and
 * Sample relies on this when it indexes one by the count of the other.
 */
#include "app/mission_catalog.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace firecrew {

namespace {

// The MyGameManager component of a scene's objects, searched through the children.
const nlohmann::json* FindWorldManager(const nlohmann::json& objects) {
  if (!objects.is_array()) return nullptr;
  // An object's own components are tried before its children. The pointer returned points into the
  // caller's document, so it holds only while that document lives.
  for (const nlohmann::json& object : objects) {
    if (!object.is_object()) continue;
    if (auto components = object.find("components"); components != object.end() && components->is_array())
      for (const nlohmann::json& c : *components)
        if (c.is_object() && c.contains("type") && c["type"] == "MyGameManager") return &c;
    if (auto children = object.find("children"); children != object.end())
      if (const nlohmann::json* found = FindWorldManager(*children)) return found;
  }
  return nullptr;
}

// The phases a mission template's MissionBrief lists, joined by commas.
std::string PhasesOf(const std::string& assetsDir, const std::string& mission) {
  std::ifstream in(assetsDir + "/templates/" + mission + ".json");
  if (!in) return {};
  const nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
  if (!t.is_object() || !t.contains("components") || !t["components"].is_array()) return {};
  for (const nlohmann::json& c : t["components"]) {
    // The first MissionBrief settles the answer, even when it lists no phases.
    if (!c.is_object() || !c.contains("type") || c["type"] != "MissionBrief") continue;
    std::string out;
    if (c.contains("phases") && c["phases"].is_array())
      for (const nlohmann::json& phase : c["phases"])
        if (phase.is_string()) out += (out.empty() ? "" : ", ") + phase.get<std::string>();
    return out;
  }
  return {};
}

}  // namespace

const std::vector<std::string>& MissionCatalog::WorldNames() {
  static const std::vector<std::string> names{"W0", "WorldCity"};
  return names;
}

WorldMissions MissionCatalog::Read(const std::string& assetsDir, const std::string& world) {
  WorldMissions out;
  out.world = world;
  const std::string file = assetsDir + "/scenes/" + world + ".json";
  if (!std::filesystem::is_regular_file(file)) return out;
  // Set before parsing, so that a damaged scene (exists, with an error) can be told from a missing
  // one.
  out.exists = true;
  std::ifstream in(file);
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  if (scene.is_discarded() || !scene.is_object()) {
    out.error = file + ": not a JSON object";
    return out;
  }
  const nlohmann::json* manager = scene.contains("objects") ? FindWorldManager(scene["objects"]) : nullptr;
  if (!manager) {
    out.error = file + ": no MyGameManager, so no mission list";
    return out;
  }
  const nlohmann::json list =
      manager->contains("world1MissionList") ? (*manager)["world1MissionList"] : nlohmann::json::array();
  if (!list.is_array()) {
    out.error = file + ": world1MissionList is not a list";
    return out;
  }
  for (const nlohmann::json& name : list) {
    // An entry that is not a string still takes a place, so that later missions keep their
    // positions.
    out.missions.push_back(name.is_string() ? name.get<std::string>() : "?");
    out.phases.push_back(PhasesOf(assetsDir, out.missions.back()));
  }
  const nlohmann::json heli =
      manager->contains("helicopterPrefab") ? (*manager)["helicopterPrefab"] : nlohmann::json();
  out.helicopter = heli.is_string() && !heli.get<std::string>().empty();
  return out;
}

std::vector<int> MissionCatalog::Sample(const WorldMissions& world) {
  std::vector<int> picked;
  std::vector<std::string> seen;
  const int count = static_cast<int>(world.missions.size());
  // With phases A, A, none, B, A the loop picks 0, 2 and 3, and the line after it adds 4.
  for (int m = 0; m < count; ++m) {
    const std::string& kind = world.phases[static_cast<size_t>(m)];
    // A mission whose template names no phases is a kind of its own.
    if (!kind.empty() && std::find(seen.begin(), seen.end(), kind) != seen.end()) continue;
    seen.push_back(kind);
    picked.push_back(m);
  }
  // Mission 0 is always picked, as nothing has been seen before it, so back() has an element
  // whenever count is above 0.
  if (count > 0 && picked.back() != count - 1) picked.push_back(count - 1);
  return picked;
}

}  // namespace firecrew
