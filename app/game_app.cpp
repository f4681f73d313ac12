#include "app/game_app.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_scenario_driver.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/resources.hpp"
#include "engine/storage/data_directory.hpp"
#include "game/game_types.hpp"

namespace firecrew {

namespace {

constexpr const char* kStartScene = "Start";
constexpr double kStep = 1.0 / 60.0;

std::string AssetsDir(const CommandLine& c) {
  return c.assetsDir.empty() ? FIRECREW_ASSETS_DIR : c.assetsDir;
}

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

}  // namespace

void ConfigureGame(fc::Engine& engine, const CommandLine& commandLine) {
  fc::Application& app = engine.application();
  if (commandLine.platform) {
    fc::Platform p;
    if (fc::Application::ParsePlatform(*commandLine.platform, p))
      app.platform = p;
    else
      fc::LogError("app", "unknown platform \"" + *commandLine.platform + "\", keeping " +
                              fc::Application::PlatformName(app.platform));
  }
  if (commandLine.language) app.systemLanguage = *commandLine.language;
  if (commandLine.seed) engine.random().Seed(*commandLine.seed);
  engine.events().echo = commandLine.verbose;
  ReadProjectSettings(engine.resources().assetsDir());
  game::RegisterGameTypes();
}

std::string StartGame(fc::Engine& engine, const CommandLine& commandLine) {
  std::string scene = commandLine.scene.empty() ? kStartScene : commandLine.scene;
  std::string error;
  if (!engine.LoadSceneNow(scene, &error)) return error;
  return {};
}

int RunScenarioMode(const CommandLine& commandLine) {
  fc::ScenarioOptions options;
  options.dataDir = commandLine.dataDir;
  options.assetsDir = AssetsDir(commandLine);
  options.startScene = kStartScene;
  options.configure = [&](fc::Engine& engine) { ConfigureGame(engine, commandLine); };
  options.start = [&](fc::Engine& engine) {
    CommandLine plain = commandLine;
    plain.scene.clear();
    return StartGame(engine, plain);
  };
  GameScenarioDriver driver(options.assetsDir + "/input/bindings.json");
  options.driver = &driver;
  return fc::RunScenario(commandLine.scenario, options);
}

int RunHeadless(const CommandLine& commandLine) {
  if (commandLine.demo) {
    // The demo is a scenario: it plays the game as a player would and says what it saw.
    CommandLine demo = commandLine;
    demo.scenario = AssetsDir(commandLine) + "/demo/tour.scenario";
    std::printf("firecrew: headless demo (no display): %s\n", demo.scenario.c_str());
    return RunScenarioMode(demo);
  }
  fc::DataDirectoryResult dataDir = fc::DataDirectory::Resolve(commandLine.dataDir);
  // Without a usable folder the game still runs; its progress is then kept in memory for this run.
  if (!dataDir.ok()) fc::LogError("app", dataDir.error + "; progress is not saved this run");
  fc::EngineOptions options;
  options.assetsDir = AssetsDir(commandLine);
  options.dataDir = dataDir.ok() ? dataDir.directory.path().string() : std::string();
  options.headless = true;
  fc::Engine engine(options);
  ConfigureGame(engine, commandLine);
  if (std::string error = StartGame(engine, commandLine); !error.empty()) {
    std::fprintf(stderr, "firecrew: cannot start: %s\n", error.c_str());
    return 1;
  }
  double seconds = commandLine.seconds > 0 ? commandLine.seconds : 10.0;
  for (double t = 0; t < seconds && !engine.application().quitRequested(); t += kStep) engine.RunFrame(kStep);
  std::printf("firecrew: ran %.1f s headless, now in scene %s, %zu events\n", engine.time().unscaledTime(),
              engine.activeScene().name().c_str(), engine.events().events().size());
  if (!commandLine.eventsFile.empty() && !engine.events().WriteJsonLines(commandLine.eventsFile)) {
    std::fprintf(stderr, "firecrew: cannot write %s\n", commandLine.eventsFile.c_str());
    return 1;
  }
  return 0;
}

int RunWindowed(const CommandLine& commandLine) {
  return RunHeadless(commandLine);
}

}  // namespace firecrew
