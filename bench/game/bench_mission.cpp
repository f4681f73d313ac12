#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "game/game_types.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/ladder_destination_point_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/vehicles/player_car.hpp"

namespace {

// The mission with the most burning at once: four fires and a roof fire at the workshop, two windows.
constexpr int kBusiestMission = 25;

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

// The village's fifth mission on foot, headless on the 60 fps step: the vehicle fires put out, the
// firefighter in the garden walking towards the house with the hose spraying, the coughing civilian,
// the room's fire and the traffic about: the per-frame cost of the on-foot phase, without drawing.
void BM_OnFootMissionFrame(benchmark::State& state) {
  fc::Engine engine;
  if (!StartVillageMission(engine, 4)) {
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

// The campaign's busiest sight, drawn at 1280x720 offscreen: the village's twenty-sixth mission, four
// fires before the workshop and one on its roof with the smoke of two upstairs windows, the truck in the
// destination point spraying the cannon into them, and the traffic about. Each frame is waited for.
void BM_BusiestMissionDrawn(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  fc::RenderSystemOptions options;
  options.window = fc::WindowSettings::Offscreen(1280, 720);
  fc::RenderSystem* render = engine.AddSystem<fc::RenderSystem>(engine, options);
  if (!render->available()) {
    state.SkipWithError("no GL to draw with");
    return;
  }
  if (!StartVillageMission(engine, kBusiestMission)) {
    state.SkipWithError("W0 does not load");
    return;
  }
  game::MissionScript* mission = game::MissionScript::cMission.get();
  fc::GameObject* truck = game::PlayerCar::playerCarGo.get();
  if (!mission || !truck) {
    state.SkipWithError("no mission or no truck");
    return;
  }
  // Into the destination point, which hands the truck to the ladder; the ladder's points reached, the
  // cannon takes over and sprays.
  truck->transform().SetPosition(mission->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f));
  Frames(engine, 60);
  for (auto& point : mission->ladderPointList)
    if (point)
      if (auto* dp = point->GetComponent<game::LadderDestinationPointScript>()) dp->LadderDP();
  Frames(engine, 60);
  fc::TouchControls::SetButtonOverride("AttackButton", true);
  fc::TouchControls::SetAxisOverride("Vertical", 0.2f);
  Frames(engine, 30);
  fc::TouchControls::SetAxisOverride("Vertical", 0.0f);
  for (auto _ : state) {
    engine.RunFrame(1.0 / 60.0);
    render->renderer()->Finish();
  }
  fc::TouchControls::ClearOverrides();
  int burning = 0;
  for (auto& fire : mission->carFireList) burning += fire && fire->health > 0;
  state.counters["firesBurning"] = burning;
  // What the last frame drew, which unlike the times does not depend on how busy the machine is.
  const fc::RenderStats& stats = render->stats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["visible"] = stats.visibleItems;
  state.counters["shadowCasters"] = stats.shadowCasters;
  state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
}
BENCHMARK(BM_BusiestMissionDrawn)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace
