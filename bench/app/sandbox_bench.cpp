#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/demo_driver.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/platform/gl_probe.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"

namespace {

// Whole frames of `firecrew --scene Sandbox` at 1280x720 offscreen: game steps, physics, particles, the
// 3D pass with or without the sun's shadows, and the HUD; the GPU is waited for each frame so the time
// is what the frame costs, not how fast commands queue. HudOff shows the UI pass as the difference.
class SandboxBench : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State& state) override {
    if (!fc::GlProbe::Available()) return;
    fc::SetInfoLogging(false);
    firecrew::DemoDriver::Register();
    engine = std::make_unique<fc::Engine>();
    fc::RenderSystemOptions options;
    options.window = fc::WindowSettings::Offscreen(1280, 720);
    render = engine->AddSystem<fc::RenderSystem>(*engine, options);
    std::string error;
    if (!render->available() || !engine->LoadSceneNow("Sandbox", &error)) {
      std::fprintf(stderr, "sandbox bench: %s\n", error.c_str());
      engine.reset();
      return;
    }
    engine->application().shadows = state.range(0) != 0;
    if (state.range(1) == 0)
      if (fc::GameObject* hud = engine->Find("HUD")) hud->SetActive(false);
    // Past the first frames' shader and glyph work, with the particles at their steady count. Each
    // frame is waited for, or the first measured one would pay for all the queued warm-up frames.
    for (int i = 0; i < 120; ++i) {
      engine->RunFrame(1.0 / 60.0);
      render->renderer()->Finish();
    }
  }
  void TearDown(const benchmark::State&) override {
    render = nullptr;
    engine.reset();
  }

  std::unique_ptr<fc::Engine> engine;
  fc::RenderSystem* render = nullptr;
};

BENCHMARK_DEFINE_F(SandboxBench, Frame)(benchmark::State& state) {
  if (!engine) {
    state.SkipWithError("no GL context or no Sandbox scene");
    return;
  }
  for (auto _ : state) {
    engine->RunFrame(1.0 / 60.0);
    render->renderer()->Finish();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = render->stats().drawCalls;
  state.counters["uiQuads"] = render->uiQuads();
}
// Arguments: shadows (1 on, 0 off), HUD (1 shown, 0 hidden).
BENCHMARK_REGISTER_F(SandboxBench, Frame)
    ->ArgNames({"shadows", "hud"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
