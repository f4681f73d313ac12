#include "app/game_app.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/demo_narrator.hpp"
#include "app/frame_log.hpp"
#include "app/game_scenario_driver.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/clip_levels.hpp"
#include "engine/audio/sound_capture.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/input/sdl_input_device.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/services/share_sheet.hpp"
#include "engine/storage/data_directory.hpp"
#include "engine/ui/button.hpp"
#include "game/autopilot/autopilot.hpp"
#include "game/autopilot/autopilot_hands.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"

namespace firecrew {

namespace {

constexpr double kStep = 1.0 / 60.0;
// The missions the demo's autopilot plays: the cannon, the ladder, the start at the site, on foot.
constexpr int kDemoMissions = 4;
constexpr size_t kLiveEventLimit = 4096;

}  // namespace

void PrintPrefixed(const std::string& text) {
  // A bad script line's quoted source (indented) stays as it is under its message.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    std::fprintf(stderr, "%s%s\n", line.rfind("    ", 0) == 0 ? "" : "firecrew: ", line.c_str());
}

fc::ScenarioOptions ScenarioOptionsFor(const CommandLine& commandLine, GameScenarioDriver& driver) {
  fc::ScenarioOptions options;
  options.dataDir = commandLine.dataDir;
  options.assetsDir = AssetsDir(commandLine);
  options.startScene = kStartScene;
  options.configure = [commandLine](fc::Engine& engine) { ConfigureGame(engine, commandLine); };
  options.start = [commandLine](fc::Engine& engine) {
    CommandLine plain = commandLine;
    plain.scene.clear();
    return StartGame(engine, plain);
  };
  options.driver = &driver;
  return options;
}

void AddWindow(fc::Engine& engine, const CommandLine& commandLine) {
  fc::RenderSystemOptions renderOptions;
  renderOptions.window.width = commandLine.width;
  renderOptions.window.height = commandLine.height;
  renderOptions.window.fullscreen = commandLine.fullscreen;
  renderOptions.fixedRenderScale = commandLine.renderScale;
  engine.AddSystem<fc::RenderSystem>(engine, renderOptions);
}

bool WriteSound(const fc::AudioClip& mix, const std::string& file, std::string& line) {
  std::string error;
  if (!fc::WriteWavFile(mix, file, error)) {
    line = "no sound written: " + error;
    return false;
  }
  const fc::ClipLevels levels = fc::MeasureLevels(mix);
  char text[160];
  std::snprintf(text, sizeof text, "%.1f s of sound in %s: peaks at %.1f dBFS, loudness %.1f dBFS, ",
                mix.length(), file.c_str(), levels.peakDb, levels.loudnessDb);
  line = text + (levels.clippedSamples == 0 ? std::string("no clipped samples")
                                            : std::to_string(levels.clippedSamples) + " clipped samples");
  return true;
}

int RunScenarioMode(const CommandLine& commandLine) {
  GameScenarioDriver driver(AssetsDir(commandLine) + "/input/bindings.json");
  fc::ScenarioOptions options = ScenarioOptionsFor(commandLine, driver);
  std::ostringstream err;
  options.err = &err;
  // With --sound-out the script's sound is mixed as on a sound card and kept; the capture ends with the
  // run's engine, before anything else could play on it.
  std::unique_ptr<fc::SoundCapture> capture;
  std::string soundLine;
  if (!commandLine.soundFile.empty()) {
    options.configure = [configure = options.configure, &capture, &soundLine](fc::Engine& engine) {
      configure(engine);
      capture = fc::SoundCapture::Start(engine, soundLine);
      if (!capture) soundLine = "no sound written: " + soundLine;
    };
    options.runFrame = [&capture](fc::Engine& engine, double step) {
      engine.RunFrame(step);
      if (capture) capture->Advance(step);
      return true;
    };
  }
  int status = fc::RunScenario(commandLine.scenario, options);
  PrintPrefixed(err.str());
  if (capture && !WriteSound(capture->clip(), commandLine.soundFile, soundLine)) capture.reset();
  if (capture) {
    std::printf("%s\n", soundLine.c_str());
  } else if (!commandLine.soundFile.empty() && status != 2) {
    std::fprintf(stderr, "firecrew: %s\n", soundLine.c_str());
    status = std::max(status, 1);
  }
  return status;
}

int RunDemo(const CommandLine& commandLine, bool window) {
  // The demo is a scenario: it plays the game as a player would, and the narrator says what it saw.
  const std::string script = AssetsDir(commandLine) + "/demo/tour.scenario";
  GameScenarioDriver driver(AssetsDir(commandLine) + "/input/bindings.json");
  fc::ScenarioOptions options = ScenarioOptionsFor(commandLine, driver);
  std::ostringstream checks;
  std::ostringstream err;
  options.out = &checks;
  options.err = &err;
  options.headless = !window;
  if (window) {
    options.configure = [commandLine](fc::Engine& engine) {
      ConfigureGame(engine, commandLine);
      AddWindow(engine, commandLine);
    };
  }
  DemoNarrator narrator(std::cout);
  using Clock = std::chrono::steady_clock;
  Clock::time_point due = Clock::now();
  // Once in the village, the autopilot plays; after each mission done it taps on to the next one.
  std::unique_ptr<game::Autopilot> autopilot;
  game::AutopilotHands hands(nullptr);
  fc::Ref<game::MissionScript> played;
  int playedMissions = 0;
  bool over = false;
  options.runFrame = [&](fc::Engine& engine, double step) {
    engine.RunFrame(step);
    narrator.Observe(engine);
    game::MissionScript* mission = game::MissionScript::cMission.get();
    if (mission && mission != played.get() && (!autopilot || autopilot->finished())) {
      played = mission;
      autopilot = std::make_unique<game::Autopilot>();
    }
    if (autopilot && !autopilot->finished()) {
      autopilot->Act(engine, static_cast<float>(step));
      if (autopilot->finished()) {
        ++playedMissions;
        if (const game::AutopilotResult& r = autopilot->result();
            r.outcome != game::AutopilotResult::Outcome::Done)
          std::printf("The autopilot stopped: %s\n",
                      r.reason.empty() ? game::AutopilotResult::Name(r.outcome) : r.reason.c_str());
        if (autopilot->result().outcome != game::AutopilotResult::Outcome::Done ||
            playedMissions >= kDemoMissions)
          over = true;
      }
    } else if (autopilot && !over) {
      if (game::MyGUIManager* hud = game::MyGUIManager::myGuiManager.get(); hud && hud->btnMDContinue)
        hands.Tap(engine, hud->btnMDContinue->gameObject());
    }
    if (window) {
      // In a window the tour goes at the speed of play, so that it can be watched.
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
      const Clock::time_point now = Clock::now();
      if (due > now)
        std::this_thread::sleep_until(due);
      else
        due = now;
    }
    return !over && !engine.application().quitRequested();
  };

  std::printf(
      window ? "Fire Crew demo: the first missions of the village, played in the window (close it to stop)\n"
             : "Fire Crew demo: the first missions of the village, played headless\n");
  const int status = fc::RunScenario(script, options);
  PrintPrefixed(err.str());
  // The tour's own checks: a line that failed means the game no longer plays the way the tour expects.
  std::istringstream lines(checks.str());
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("FAIL ", 0) == 0)
      std::fprintf(stderr, "firecrew: the demo went off course: %s\n", line.c_str() + 5);
  const int missions = narrator.missionsDone();
  const int stars = narrator.starsEarned();
  std::printf("\nThe demo played %d mission%s and earned %d star%s.\n", missions, missions == 1 ? "" : "s",
              stars, stars == 1 ? "" : "s");
  const char* self = commandLine.program.c_str();
  if (!window)
    std::printf("Watch it in a window:   %s --demo   (with a display, or under xvfb-run -a)\n", self);
  std::printf(
      "Take a picture:         %s --scene W0 --screenshot shot.png --at 4\n"
      "Play the game:          %s\n"
      "Every option:           %s --help\n",
      self, self, self);
  return status;
}

int RunHeadless(const CommandLine& commandLine) {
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
  FrameLog log;
  if (std::string error; !commandLine.frameLog.empty() && !log.Open(commandLine.frameLog, error)) {
    std::fprintf(stderr, "firecrew: %s\n", error.c_str());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  long long frame = 0;
  double seconds = commandLine.seconds > 0 ? commandLine.seconds : 10.0;
  for (double t = 0; t < seconds && !engine.application().quitRequested(); t += kStep) {
    const Clock::time_point begin = Clock::now();
    engine.RunFrame(kStep);
    if (!log.isOpen()) continue;
    const Clock::time_point end = Clock::now();
    FrameRecord r = RecordOf(engine, nullptr);
    r.frame = frame++;
    r.time = std::chrono::duration<double>(end - started).count();
    r.frameSeconds = std::chrono::duration<double>(end - begin).count();
    log.Write(r);
  }
  if (!log.Close()) return 1;
  std::printf("firecrew: ran %.1f s headless, now in scene %s, %zu events\n", engine.time().unscaledTime(),
              engine.activeScene().name().c_str(), engine.events().events().size());
  if (!commandLine.eventsFile.empty() && !engine.events().WriteJsonLines(commandLine.eventsFile)) {
    std::fprintf(stderr, "firecrew: cannot write %s\n", commandLine.eventsFile.c_str());
    return 1;
  }
  return 0;
}

int RunWindowed(const CommandLine& commandLine) {
  // From here to the first frame shown is the wait a player has at the start.
  const auto launched = std::chrono::steady_clock::now();
  fc::DataDirectoryResult dataDir = fc::DataDirectory::Resolve(commandLine.dataDir);
  if (!dataDir.ok()) fc::LogError("app", dataDir.error + "; progress is not saved this run");
  // Music decoded by an earlier run is read back instead of decoded at every scene load.
  if (dataDir.ok()) fc::SetDecodedSoundCache((dataDir.directory.path() / "cache" / "sounds").string());
  const bool screenshot = !commandLine.screenshot.empty();
  fc::EngineOptions options;
  options.assetsDir = AssetsDir(commandLine);
  options.dataDir = dataDir.ok() ? dataDir.directory.path().string() : std::string();
  // A picture for a file needs no speakers.
  options.headless = screenshot;
  fc::Engine engine(options);
  ConfigureGame(engine, commandLine);
  // Nothing reads the played game's events back (unless --verbose prints them as they come), so an
  // evening's play must not pile them up.
  engine.events().SetLimit(kLiveEventLimit);

  // Rendering comes after the standard systems, so it draws what this frame's steps left. The window
  // falls back to an offscreen context without a display (or with FIRECREW_HEADLESS=1).
  fc::RenderSystemOptions renderOptions;
  renderOptions.window.width = commandLine.width;
  renderOptions.window.height = commandLine.height;
  renderOptions.window.fullscreen = commandLine.fullscreen;
  renderOptions.fixedRenderScale = commandLine.renderScale;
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
  // The share sheet copies to the desktop's clipboard and opens the browser while this window is up.
  fc::ShareSheet::targets = {[&window](const std::string& text) { return window.SetClipboardText(text); },
                             [&window](const std::string& url) { return window.OpenUrl(url); }};
  struct ShareTargetsBack {
    ~ShareTargetsBack() { fc::ShareSheet::UseProcessTargets(); }
  } shareTargetsBack;

  if (std::string error = StartGame(engine, commandLine); !error.empty()) {
    std::fprintf(stderr, "firecrew: cannot start: %s\n", error.c_str());
    return 1;
  }

  if (screenshot) {
    // The same fixed step as scenarios, so a picture at a time is the same picture on every machine; for
    // that too the render scale does not follow this machine's speed.
    engine.application().adaptiveRenderScale = false;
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

  FrameLog log;
  if (std::string error; !commandLine.frameLog.empty() && !log.Open(commandLine.frameLog, error)) {
    std::fprintf(stderr, "firecrew: %s\n", error.c_str());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  const Clock::time_point started = last;
  uint64_t frames = 0;
  double worst = 0.0;
  double firstFrame = 0.0;
  // The wait a player has before the first menu takes a tap: the start scene, its load of the menu
  // behind the overlay, and the menu's first frame.
  double menuReady = 0.0;
  const double seconds = commandLine.seconds;
  FrameRecord record;
  for (;;) {
    // Devices first: touches and keys reach the event system before any game step of the frame.
    if (!window.PumpEvents()) break;
    input.BeginFrame();
    const Clock::time_point now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A frame's line is written once the next one starts, when its whole length is known.
    if (frames > 0 && log.isOpen()) {
      record.frameSeconds = dt;
      log.Write(record);
    }
    const bool inMenu = engine.activeScene().name() == game::MyLevelLoader::kMenuScene;
    engine.RunFrame(frames == 0 ? kStep : dt);
    if (++frames == 1) firstFrame = std::chrono::duration<double>(Clock::now() - launched).count();
    // A frame that began in the menu has run the menu's first steps and drawn it.
    if (menuReady == 0.0 && inMenu)
      menuReady = std::chrono::duration<double>(Clock::now() - launched).count();
    if (frames > 1) worst = std::max(worst, dt);
    if (engine.application().quitRequested()) break;
    if (seconds > 0 && std::chrono::duration<double>(Clock::now() - started).count() >= seconds) break;
    // Vsync paces a real window; offscreen, or above the display's rate, wait for the target ourselves.
    const int target = engine.time().targetFrameRate;
    const Clock::time_point waitStart = Clock::now();
    if (target > 0) {
      const auto due =
          now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      if (waitStart < due) std::this_thread::sleep_until(due);
    }
    if (log.isOpen()) {
      record = RecordOf(engine, render);
      record.frame = static_cast<long long>(frames - 1);
      record.time = std::chrono::duration<double>(waitStart - started).count();
      record.waitSeconds = std::chrono::duration<double>(Clock::now() - waitStart).count();
    }
  }
  if (!log.Close()) return 1;
  const double total = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf(
      "firecrew: %llu frames in %.1f s (%.1f fps, worst frame %.1f ms, first frame %.0f ms after the "
      "start)\n",
      static_cast<unsigned long long>(frames), total, total > 0 ? frames / total : 0.0, worst * 1000.0,
      firstFrame * 1000.0);
  if (menuReady > 0.0) std::printf("firecrew: main menu ready %.0f ms after the start\n", menuReady * 1000.0);
  return 0;
}

}  // namespace firecrew
