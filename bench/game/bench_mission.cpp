#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "game/game_types.hpp"

namespace {

// The village world headless on the 60 fps step, through the intro and the shop, with the truck driving
// at full gas: the per-frame cost of a running mission, without drawing.
void BM_RunningMissionFrame(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  game::RegisterGameTypes();
  if (!engine.LoadSceneNow("W0")) {
    state.SkipWithError("W0 does not load");
    return;
  }
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  };
  auto click = [&](const char* name) {
    if (fc::GameObject* go = engine.Find(name)) fc::EventSystem::Of(engine).ClickWidget(*go);
  };
  frames(6);
  click("btnStart");
  frames(18);
  click("btnStoreContinue");
  frames(90);
  if (fc::GameObject* gas = engine.Find("gasButton")) fc::EventSystem::Of(engine).PressWidget(*gas);
  frames(30);
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
}
BENCHMARK(BM_RunningMissionFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
