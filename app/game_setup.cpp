#include "app/game_setup.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/demo_driver.hpp"
#include "app/mission_catalog.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/resources.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/core/notice_bar.hpp"
#include "game/game_types.hpp"
#include "game/menus/auto_graphics.hpp"
#include "game/menus/game_localization.hpp"

namespace firecrew {

std::string AssetsDir(const CommandLine& c) {
  return c.assetsDir.empty() ? FIRECREW_ASSETS_DIR : c.assetsDir;
}

namespace {

// The project's named layers and its first scene, from assets/project.json.
void ReadProjectSettings(const std::string& assetsDir) {
  std::string file = assetsDir + "/project.json";
  std::ifstream in(file);
  if (!in) return;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    fc::LogError("app", file + ": expected a JSON object with \"layers\"");
    return;
  }
  if (j.contains("layers") && j["layers"].is_object())
    for (auto& [index, name] : j["layers"].items()) {
      int layer = std::atoi(index.c_str());
      if (name.is_string() && layer > 0 && layer < fc::Layers::kCount)
        fc::Layers::SetName(layer, name.get<std::string>());
    }
}

// The scenes there are: the data files of assets/scenes, by name.
std::vector<std::string> SceneNames(const std::string& assetsDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assetsDir + "/scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text.empty() ? "none" : text;
}

}  // namespace

std::string CheckNames(CommandLine& commandLine) {
  const std::string assetsDir = AssetsDir(commandLine);
  if (!std::filesystem::is_directory(assetsDir)) return "no game data in " + assetsDir + " (see --assets)";
  if (!commandLine.scene.empty()) {
    const std::vector<std::string> scenes = SceneNames(assetsDir);
    if (std::find(scenes.begin(), scenes.end(), commandLine.scene) == scenes.end())
      return "no scene \"" + commandLine.scene + "\"; the scenes are " + JoinNames(scenes);
  }
  if (commandLine.worldGiven &&
      !std::filesystem::is_regular_file(assetsDir + "/scenes/" + commandLine.world + ".json"))
    return "no world \"" + commandLine.world + "\"; the worlds are " +
           JoinNames(MissionCatalog::WorldNames());
  if (commandLine.language) {
    auto table = game::GameLocalization::LoadFile(assetsDir + "/localization/MyGameLocalization.json");
    commandLine.languageColumn = table->ColumnOf(*commandLine.language);
    if (commandLine.languageColumn < 0)
      return "no language \"" + *commandLine.language + "\"; the game's languages are " +
             JoinNames(table->languages);
  }
  return {};
}

void ConfigureGame(fc::Engine& engine, const CommandLine& commandLine) {
  fc::Application& app = engine.application();
  if (commandLine.platform) {
    fc::Platform p;
    if (fc::Application::ParsePlatform(*commandLine.platform, p)) app.platform = p;
  }
  if (commandLine.language) {
    app.systemLanguage = *commandLine.language;
    // The command line wins over the saved language for this run; nothing is stored.
    if (commandLine.languageColumn >= 0) game::GameLocalization::cgl = commandLine.languageColumn;
  }
  if (commandLine.seed) engine.random().Seed(*commandLine.seed);
  // A phone's apps start at 30 frames a second; the menus need no more, and the first world measures
  // at its own rate.
  engine.time().targetFrameRate = game::AutoGraphics::kPlayingFrameRate;
  engine.events().echo = commandLine.verbose;
  if (commandLine.eventLimit > 0) engine.events().SetLimit(commandLine.eventLimit);
  ReadProjectSettings(engine.resources().assetsDir());
  game::RegisterGameTypes();
  DemoDriver::Register();
  // Up before the first scene, so that what the preference store found at its open reaches the screen.
  game::NoticeBar::Install();
  // The player's volume holds from the first sound of the run (the settings write it).
  fc::AudioListener::volume = engine.prefs().GetFloat("AudioVolume", 1.0f);
}

std::string StartGame(fc::Engine& engine, const CommandLine& commandLine) {
  std::string scene = commandLine.scene.empty() ? kStartScene : commandLine.scene;
  std::string error;
  if (!engine.LoadSceneNow(scene, &error)) return error;
  return {};
}

}  // namespace firecrew
