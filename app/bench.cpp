#include "app/bench.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/frame_log.hpp"
#include "app/game_app.hpp"
#include "app/game_scenario_driver.hpp"
#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/frame_statistics.hpp"
#include "game/core/my_game_saver.hpp"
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

}  // namespace

int RunBench(const CommandLine& commandLine) {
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
    // As fast as the machine draws: the frame cap and the display's rate would hide the cost.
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
  const Clock::time_point started = Clock::now();
  long long frameIndex = 0;
  options.runFrame = [&](fc::Engine& engine, double step) {
    const Clock::time_point begin = Clock::now();
    engine.RunFrame(step);
    const Clock::time_point end = Clock::now();
    FrameRecord r = RecordOf(engine, render);
    r.frame = frameIndex++;
    r.time = SecondsBetween(started, end);
    r.frameSeconds = SecondsBetween(begin, end);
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
  return status == 0 ? 0 : 1;
}

}  // namespace firecrew
