#include "app/bench.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/frame_log.hpp"
#include "app/game_app.hpp"
#include "app/game_scenario_driver.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/data_directory.hpp"
#include "engine/time/frame_statistics.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/menus/backdrop_rest.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"

namespace firecrew {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports kilobytes.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Seconds since the process was started, from the kernel's record of its start (in clock ticks since
// boot); negative when that cannot be read.
double SecondsSinceLaunch() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold spaces; the fields counted from after it.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Field 22 of the line is the start time; the state, field 3, is the first after the name.
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1.0;
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - static_cast<double>(startTicks) / ticks;
}

// The machine's load while the bench ran, so that a figure taken on a busy machine says so.
std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0.0;
  if (!(in >> one)) return "unknown";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", one);
  return text;
}

// The drive is measured while the drive buttons are on screen: from the intro's end to the fire.
bool Driving() {
  const game::DriveButtonsPanel* panel = game::DriveButtonsPanel::driveButtonsPanel.get();
  return panel != nullptr && panel->gameObject().activeInHierarchy();
}

// The screens the bench's script leaves still for a while, measured at the frame cap as a player
// would leave them: what a frame costs when nothing or little changes.
enum class Still { None, MainMenu, MenuAtRest, Garage, Parked, Paused, Count };

const char* NameOf(Still s) {
  switch (s) {
    case Still::MainMenu:
      return "main menu";
    case Still::MenuAtRest:
      return "main menu at rest (untouched 20 s)";
    case Still::Garage:
      return "garage";
    case Still::Parked:
      return "parked at the fire, cannon up";
    case Still::Paused:
      return "mission paused";
    default:
      return "";
  }
}

Still StillOf(fc::Engine& engine) {
  if (engine.activeScene().name() == "MainMenuScene") {
    if (engine.Find("CanvasDailyRewards") != nullptr) return Still::None;
    if (engine.Find("panelGarage") != nullptr) return Still::Garage;
    if (engine.Find("panelMain") != nullptr) {
      const game::BackdropRest* rest = engine.FindObjectOfType<game::BackdropRest>();
      return rest != nullptr && rest->resting() ? Still::MenuAtRest : Still::MainMenu;
    }
    return Still::None;
  }
  if (engine.Find("panelPause") != nullptr) return Still::Paused;
  if (engine.Find("ctrlShoot") != nullptr) return Still::Parked;
  return Still::None;
}

// A screen's first frames carry its panel's fade and the camera's flight; they are not counted.
constexpr int kSettleFrames = 60;

struct StillFigures {
  long long frames = 0;
  long long drawn = 0;
  double cpuSeconds = 0.0;
  double wallSeconds = 0.0;
};

}  // namespace

int RunBench(const CommandLine& commandLine) {
  // The launch timed is the one a player has, with the sounds an earlier run decoded (the game's cache).
  if (fc::DataDirectoryResult data = fc::DataDirectory::Resolve(commandLine.dataDir); data.ok())
    fc::SetDecodedSoundCache((data.directory.path() / "cache" / "sounds").string());
  const std::string assets = AssetsDir(commandLine);
  GameScenarioDriver driver(assets + "/input/bindings.json");
  fc::ScenarioOptions options = ScenarioOptionsFor(commandLine, driver);
  std::ostringstream checks;
  std::ostringstream err;
  options.out = &checks;
  options.err = &err;
  options.headless = false;
  fc::RenderSystem* render = nullptr;
  options.configure = [&render, commandLine](fc::Engine& engine) {
    ConfigureGame(engine, commandLine);
    fc::RenderSystemOptions renderOptions;
    renderOptions.window.width = commandLine.width;
    renderOptions.window.height = commandLine.height;
    renderOptions.window.fullscreen = commandLine.fullscreen;
    renderOptions.fixedRenderScale = commandLine.renderScale;
    // The drive runs as fast as the machine draws: the display's rate would hide the cost. The still
    // screens keep to the frame cap by the bench's own wait.
    renderOptions.window.vsync = false;
    render = engine.AddSystem<fc::RenderSystem>(engine, renderOptions);
  };

  FrameLog log;
  if (!commandLine.frameLog.empty()) {
    std::string error;
    if (!log.Open(commandLine.frameLog, error)) {
      std::fprintf(stderr, "firecrew: %s\n", error.c_str());
      return 1;
    }
  }
  fc::FrameStatistics frames;
  FrameRecord sum;
  double cpuAtStart = 0.0;
  double drivenSeconds = 0.0;
  double cpuSeconds = 0.0;
  double launchToMenu = -1.0;
  StillFigures still[static_cast<int>(Still::Count)];
  Still current = Still::None;
  int framesInCurrent = 0;
  const Clock::time_point started = Clock::now();
  long long frameIndex = 0;
  options.runFrame = [&](fc::Engine& engine, double step) {
    const Still screen = StillOf(engine);
    framesInCurrent = screen == current ? framesInCurrent + 1 : 0;
    current = screen;
    StillFigures& figures = still[static_cast<int>(screen)];
    // A shorter bench (--seconds) measures each still screen for that long, then runs on unpaced.
    // The rest itself eases in over two seconds.
    const int settle = screen == Still::MenuAtRest ? 3 * kSettleFrames : kSettleFrames;
    const bool measured = screen != Still::None && framesInCurrent >= settle &&
                          (commandLine.seconds <= 0 || figures.wallSeconds < commandLine.seconds);
    // A shorter bench (the tests') draws only what it measures: the screens it passes on the way to
    // them would cost more than the rest together. The main menu's first frame is drawn to be timed.
    if (render != nullptr && commandLine.seconds > 0)
      render->SkipDrawing(!measured && launchToMenu >= 0 && !Driving());
    const double cpuBefore = measured ? CpuSeconds() : 0.0;
    const Clock::time_point begin = Clock::now();
    engine.RunFrame(step);
    const Clock::time_point end = Clock::now();
    FrameRecord r = RecordOf(engine, render);
    r.frame = frameIndex++;
    r.time = SecondsBetween(started, end);
    r.frameSeconds = SecondsBetween(begin, end);
    if (launchToMenu < 0 && r.drawn && engine.activeScene().name() == "MainMenuScene")
      launchToMenu = SecondsSinceLaunch();
    if (measured) {
      const int rate = engine.time().targetFrameRate;
      if (rate > 0)
        std::this_thread::sleep_until(
            begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
      r.waitSeconds = SecondsBetween(end, Clock::now());
      ++figures.frames;
      figures.drawn += r.drawn ? 1 : 0;
      figures.cpuSeconds += CpuSeconds() - cpuBefore;
      figures.wallSeconds += SecondsBetween(begin, Clock::now());
    }
    log.Write(r);
    if (Driving()) {
      if (frames.frameCount() == 0) cpuAtStart = CpuSeconds();
      frames.Add(r.frameSeconds);
      drivenSeconds += r.frameSeconds;
      cpuSeconds = CpuSeconds() - cpuAtStart;
      sum.logicSeconds += r.logicSeconds;
      sum.physicsSeconds += r.physicsSeconds;
      sum.drawSeconds += r.drawSeconds;
      sum.swapSeconds += r.swapSeconds;
      sum.drawCalls += r.drawCalls;
      sum.triangles += r.triangles;
      sum.renderScale += r.renderScale;
    }
    // A shorter bench (--seconds) stops after that much driving.
    if (commandLine.seconds > 0 && drivenSeconds >= commandLine.seconds) return false;
    return !engine.application().quitRequested();
  };

  const int status = fc::RunScenario(assets + "/bench/drive.scenario", options);
  PrintPrefixed(err.str());
  std::istringstream lines(checks.str());
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("FAIL ", 0) == 0)
      std::fprintf(stderr, "firecrew: the bench drive went off course: %s\n", line.c_str() + 5);
  if (!log.Close()) return 1;

  const size_t n = frames.frameCount();
  if (n == 0) {
    std::fprintf(stderr, "firecrew: the bench never reached the drive (no frame measured)\n");
    return 1;
  }
  const double count = static_cast<double>(n);
  std::printf("firecrew bench: the first mission's drive at %dx%d, %zu frames in %.1f s\n", commandLine.width,
              commandLine.height, n, drivenSeconds);
  std::printf("  frame rate: median %.1f fps, 1%% low %.1f fps, worst frame %.1f ms\n", frames.medianFps(),
              frames.onePercentLowFps(), frames.worstFrameSeconds() * 1000.0);
  std::printf("  a frame on average: logic %.2f ms, physics %.2f ms, draw %.2f ms, swap %.2f ms\n",
              sum.logicSeconds / count * 1000.0, sum.physicsSeconds / count * 1000.0,
              sum.drawSeconds / count * 1000.0, sum.swapSeconds / count * 1000.0);
  std::printf("  draws on average: %.0f draw calls, %.0f triangles, render scale %.2f\n",
              sum.drawCalls / count, sum.triangles / count, sum.renderScale / count);
  std::printf("  peak memory %.0f MB, CPU %.0f %% of one core while driving, load average %s\n",
              PeakMegabytes(), drivenSeconds > 0 ? cpuSeconds / drivenSeconds * 100.0 : 0.0,
              LoadAverage().c_str());
  if (launchToMenu >= 0) std::printf("  launch to the main menu drawn: %.2f s\n", launchToMenu);
  for (int s = static_cast<int>(Still::MainMenu); s < static_cast<int>(Still::Count); ++s) {
    const StillFigures& f = still[s];
    if (f.frames == 0 || f.wallSeconds <= 0.0) continue;
    std::printf("  %s at the frame cap: CPU %.1f %% of one core, %lld of %lld frames drawn\n",
                NameOf(static_cast<Still>(s)), f.cpuSeconds / f.wallSeconds * 100.0, f.drawn, f.frames);
  }
  return status == 0 ? 0 : 1;
}

}  // namespace firecrew
