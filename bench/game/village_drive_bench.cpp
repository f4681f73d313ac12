#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "engine/platform/gl_probe.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/event_system.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/game_types.hpp"
#include "game/vehicles/player_car.hpp"

namespace {

constexpr double kStep = 1.0 / 60.0;

// The first mission's truck driven as a player drives it, through the HUD's buttons: up the high street,
// braking for the corner, right onto the east lane and on at full gas towards the east road. The first
// mission's destination is further up the high street, so the drive goes on until the measured frames
// are done. With `draw` the frames are drawn at 1280x720 offscreen and each is waited for.
class VillageDrive {
 public:
  explicit VillageDrive(bool draw) {
    fc::SetInfoLogging(false);
    engine = std::make_unique<fc::Engine>();
    game::RegisterGameTypes();
    if (draw) {
      fc::RenderSystemOptions options;
      options.window = fc::WindowSettings::Offscreen(1280, 720);
      render = engine->AddSystem<fc::RenderSystem>(*engine, options);
      if (!render->available()) return;
    }
    game::MyGameSaver::SetCMission(0);
    if (!engine->LoadSceneNow("W0")) return;
    Frames(6);
    Click("btnStart");
    Frames(18);
    Click("btnStoreContinue");
    Frames(90);
    ready = DriveOntoTheEastLane();
  }

  // One frame, waited for when drawn.
  void Frame() {
    engine->RunFrame(kStep);
    if (render) render->renderer()->Finish();
  }
  float SpeedKmh() const { return Car().GetComponent<fc::VehiclePhysics>()->speed(); }
  glm::vec3 Position() const { return Car().transform().position(); }

  bool ready = false;
  std::unique_ptr<fc::Engine> engine;
  fc::RenderSystem* render = nullptr;

 private:
  fc::GameObject& Car() const { return *game::PlayerCar::playerCarGo; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Click(const char* name) {
    if (fc::GameObject* go = engine->Find(name)) fc::EventSystem::Of(*engine).ClickWidget(*go);
  }
  void Hold(const char* name, bool down) {
    fc::GameObject* go = engine->Find(name);
    if (!go) return;
    if (down)
      fc::EventSystem::Of(*engine).PressWidget(*go);
    else
      fc::EventSystem::Of(*engine).ReleaseWidget(*go);
  }
  // Runs frames until `done` holds; false when `seconds` pass first.
  bool Until(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += kStep) {
      if (done()) return true;
      Frame();
    }
    return false;
  }
  bool DriveOntoTheEastLane() {
    if (!game::PlayerCar::playerCarGo) return false;
    auto yaw = [this] { return Car().transform().eulerAngles().y; };
    Hold("gasButton", true);
    if (!Until([&] { return Position().z > -30.0f; }, 20)) return false;
    Hold("gasButton", false);
    Hold("brakeButton", true);
    if (!Until([&] { return SpeedKmh() < 25.0f; }, 5)) return false;
    Hold("brakeButton", false);
    if (!Until([&] { return Position().z > -8.0f; }, 10)) return false;
    Hold("rightButton", true);
    // A heading a hair left of north reads as 359.9.
    if (!Until([&] { return yaw() < 90.0f; }, 5) || !Until([&] { return yaw() > 81.0f; }, 5)) return false;
    Hold("rightButton", false);
    Frames(30);
    Hold("gasButton", true);
    return true;
  }
};

void DriveFrames(benchmark::State& state, bool draw) {
  if (draw && !fc::GlProbe::Available()) {
    state.SkipWithError("no GL context");
    return;
  }
  VillageDrive drive(draw);
  if (!drive.ready) {
    state.SkipWithError("the village or the drive onto the east lane failed");
    return;
  }
  const float startX = drive.Position().x;
  for (auto _ : state) drive.Frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["metres"] = drive.Position().x - startX;
  state.counters["kmh"] = drive.SpeedKmh();
  state.counters["objects"] = static_cast<double>(drive.engine->activeScene().objectCount());
  if (drive.render) state.counters["drawCalls"] = drive.render->stats().drawCalls;
}

// Four seconds of the drive down the east lane, headless and drawn.
void BM_VillageDriveHeadless(benchmark::State& state) {
  DriveFrames(state, false);
}
void BM_VillageDriveDrawn(benchmark::State& state) {
  DriveFrames(state, true);
}
BENCHMARK(BM_VillageDriveHeadless)->Unit(benchmark::kMicrosecond)->Iterations(240)->UseRealTime();
BENCHMARK(BM_VillageDriveDrawn)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();

}  // namespace
