#include "app/mission_catalog.hpp"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace firecrew {

namespace {

// The MyGameManager component of a scene's objects, searched through the children.
const nlohmann::json* FindWorldManager(const nlohmann::json& objects) {
  if (!objects.is_array()) return nullptr;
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
  for (const nlohmann::json& name : list)
    out.missions.push_back(name.is_string() ? name.get<std::string>() : "?");
  const nlohmann::json heli =
      manager->contains("helicopterPrefab") ? (*manager)["helicopterPrefab"] : nlohmann::json();
  out.helicopter = heli.is_string() && !heli.get<std::string>().empty();
  return out;
}

}  // namespace firecrew
