#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "game/game_types.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/onfoot/fps_controller.hpp"

namespace {

void Frames(fc::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
}

// The village loaded headless on the 60 fps step with the saved mission `mission`, played through the
// intro and the shop; false when the world does not load.
bool StartVillageMission(fc::Engine& engine, int mission) {
  fc::SetInfoLogging(false);
  game::RegisterGameTypes();
  (void)engine.prefs().SetInt("cMission", mission);
  if (!engine.LoadSceneNow("W0")) return false;
  auto click = [&](const char* name) {
    if (fc::GameObject* go = engine.Find(name)) fc::EventSystem::Of(engine).ClickWidget(*go);
  };
  Frames(engine, 6);
  click("btnStart");
  Frames(engine, 18);
  click("btnStoreContinue");
  Frames(engine, 90);
  return true;
}

// The village world headless on the 60 fps step, through the intro and the shop, with the truck driving
// at full gas: the per-frame cost of a running mission, without drawing.
void BM_RunningMissionFrame(benchmark::State& state) {
  fc::Engine engine;
  if (!StartVillageMission(engine, 0)) {
    state.SkipWithError("W0 does not load");
    return;
  }
  if (fc::GameObject* gas = engine.Find("gasButton")) fc::EventSystem::Of(engine).PressWidget(*gas);
  Frames(engine, 30);
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
}
BENCHMARK(BM_RunningMissionFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The village's fourth mission on foot, headless on the 60 fps step: the vehicle fires put out, the
// firefighter in the garden walking towards the house with the hose spraying, the coughing civilian,
// the room's fire and the traffic about: the per-frame cost of the on-foot phase, without drawing.
void BM_OnFootMissionFrame(benchmark::State& state) {
  fc::Engine engine;
  if (!StartVillageMission(engine, 3)) {
    state.SkipWithError("W0 does not load");
    return;
  }
  game::MissionScript* mission = game::MissionScript::cMission.get();
  if (!mission) {
    state.SkipWithError("no mission");
    return;
  }
  for (auto& fire : mission->carFireList)
    while (fire && fire->health > 0) fire->SetDamage();
  Frames(engine, 150);
  if (!engine.FindObjectOfType<game::FPSController>()) {
    state.SkipWithError("no firefighter");
    return;
  }
  fc::TouchControls::SetButtonOverride("AttackButton", true);
  fc::TouchControls::SetAxisOverride("Vertical", 0.3f);
  Frames(engine, 30);
  for (auto _ : state) {
    engine.RunFrame(1.0 / 60.0);
    // Back and forth in the garden so that he neither leaves it nor stands at a wall.
    if (engine.time().frameCount() % 120 == 0)
      fc::TouchControls::SetAxisOverride("Vertical", -fc::TouchControls::GetAxis("Vertical"));
  }
  fc::TouchControls::ClearOverrides();
  state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
}
BENCHMARK(BM_OnFootMissionFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
