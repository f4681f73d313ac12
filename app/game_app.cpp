#include "app/game_app.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/demo_driver.hpp"
#include "app/game_scenario_driver.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/input/sdl_input_device.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/resources.hpp"
#include "engine/storage/data_directory.hpp"
#include "game/core/notice_bar.hpp"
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
  DemoDriver::Register();
  // Up before the first scene, so that what the preference store found at its open reaches the screen.
  game::NoticeBar::Install();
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
  fc::DataDirectoryResult dataDir = fc::DataDirectory::Resolve(commandLine.dataDir);
  if (!dataDir.ok()) fc::LogError("app", dataDir.error + "; progress is not saved this run");
  const bool screenshot = !commandLine.screenshot.empty();
  fc::EngineOptions options;
  options.assetsDir = AssetsDir(commandLine);
  options.dataDir = dataDir.ok() ? dataDir.directory.path().string() : std::string();
  // A picture for a file needs no speakers.
  options.headless = screenshot;
  fc::Engine engine(options);
  ConfigureGame(engine, commandLine);

  // Rendering comes after the standard systems, so it draws what this frame's steps left. The window
  // falls back to an offscreen context without a display (or with FIRECREW_HEADLESS=1).
  fc::RenderSystemOptions renderOptions;
  renderOptions.window.width = commandLine.width;
  renderOptions.window.height = commandLine.height;
  renderOptions.window.fullscreen = commandLine.fullscreen;
  renderOptions.window.vsync = !screenshot;
  fc::RenderSystem* render = engine.AddSystem<fc::RenderSystem>(engine, renderOptions);
  if (!render->available()) {
    std::fprintf(stderr, "firecrew: no GL context on this machine; try --headless\n");
    return 1;
  }
  fc::Window& window = render->window();

  fc::KeyBindings bindings;
  std::string bindingsError;
  // Without bindings the game is still played by touch (or mouse as a touch).
  if (!bindings.Load(options.assetsDir + "/input/bindings.json", bindingsError))
    fc::LogError("input", bindingsError + "; keys and gamepads do nothing this run");
  fc::SdlInputDevice input(engine, std::move(bindings));
  input.SetScreenSize(window.width(), window.height());
  window.SetEventListener([&input](const void* event) { input.HandleEvent(event); });

  if (std::string error = StartGame(engine, commandLine); !error.empty()) {
    std::fprintf(stderr, "firecrew: cannot start: %s\n", error.c_str());
    return 1;
  }

  if (screenshot) {
    // The same fixed step as scenarios, so a picture at a time is the same picture on every machine.
    do {
      window.PumpEvents();
      input.BeginFrame();
      engine.RunFrame(kStep);
    } while (engine.time().unscaledTime() < commandLine.at - 1e-9 && !engine.application().quitRequested());
    if (!render->Screenshot(commandLine.screenshot)) {
      std::fprintf(stderr, "firecrew: cannot write %s\n", commandLine.screenshot.c_str());
      return 1;
    }
    std::printf("firecrew: wrote %s at %.2f s (%dx%d%s)\n", commandLine.screenshot.c_str(),
                engine.time().unscaledTime(), window.width(), window.height(),
                window.isOffscreen() ? ", offscreen" : "");
    return 0;
  }

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  const Clock::time_point started = last;
  uint64_t frames = 0;
  double worst = 0.0;
  const double seconds = commandLine.seconds;
  for (;;) {
    // Devices first: touches and keys reach the event system before any game step of the frame.
    if (!window.PumpEvents()) break;
    input.BeginFrame();
    const Clock::time_point now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine.RunFrame(frames == 0 ? kStep : dt);
    ++frames;
    if (frames > 1) worst = std::max(worst, dt);
    if (engine.application().quitRequested()) break;
    if (seconds > 0 && std::chrono::duration<double>(Clock::now() - started).count() >= seconds) break;
    // Vsync paces a real window; offscreen, or above the display's rate, wait for the target ourselves.
    const int target = engine.time().targetFrameRate;
    if (target > 0) {
      const auto due =
          now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
  }
  const double total = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("firecrew: %llu frames in %.1f s (%.1f fps, worst frame %.1f ms)\n",
              static_cast<unsigned long long>(frames), total, total > 0 ? frames / total : 0.0,
              worst * 1000.0);
  return 0;
}

}  // namespace firecrew
