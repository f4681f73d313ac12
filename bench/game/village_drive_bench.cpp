#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "engine/platform/gl_probe.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/event_system.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/game_types.hpp"
#include "game/vehicles/helicopter_controller.hpp"
#include "game/vehicles/player_car.hpp"
#include "village_bench.hpp"

namespace {

constexpr double kStep = bench::VillageBench::kStep;

// The first mission's truck driven as a player drives it, through the HUD's buttons: up the high street,
// braking for the corner, right onto the east lane and on at full gas towards the east road. The first
// mission's destination is further up the high street, so the drive goes on until the measured frames
// are done. With `flying` the helicopter takes off instead, climbs above the destination's column and
// flies up the high street at full forward stick. With `draw` the frames are drawn at 1280x720
// offscreen and each is waited for.
class VillageDrive : public bench::VillageBench {
 public:
  explicit VillageDrive(bool draw, bool flying = false) {
    game::MyGameManager::helicopter = flying;
    if (!Start(draw)) return;
    ready = flying ? TakeOffAndFlyNorth() : DriveOntoTheEastLane();
  }
  ~VillageDrive() {
    fc::TouchControls::ClearOverrides();
    game::MyGameManager::helicopter = false;
  }

  float SpeedKmh() const {
    if (auto* car = Car().GetComponent<fc::VehiclePhysics>()) return car->speed();
    return glm::length(Car().GetComponent<fc::Rigidbody>()->velocity()) * 3.6f;
  }
  glm::vec3 Position() const { return Car().transform().position(); }

  bool ready = false;

 private:
  fc::GameObject& Car() const { return *game::PlayerCar::playerCarGo; }
  // Runs frames until `done` holds; false when `seconds` pass first.
  bool Until(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += kStep) {
      if (done()) return true;
      Frame();
    }
    return false;
  }
  bool TakeOffAndFlyNorth() {
    if (!game::PlayerCar::playerCarGo) return false;
    auto* heli = Car().GetComponent<game::HelicopterController>();
    if (!heli) return false;
    Hold("gasButton", true);
    if (!Until([&] { return heli->EngineForce() >= 15.0f; }, 5)) return false;
    Hold("gasButton", false);
    // Above the top of the destination's column, 25 units up, so the flight goes on past it.
    if (!Until([&] { return Position().y > 30.0f; }, 20)) return false;
    fc::TouchControls::SetAxisOverride("Vertical", 1.0f);
    Frames(60);
    return true;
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

void DriveFrames(benchmark::State& state, bool draw, bool flying = false) {
  if (draw && !fc::GlProbe::Available()) {
    state.SkipWithError("no GL context");
    return;
  }
  VillageDrive drive(draw, flying);
  if (!drive.ready) {
    state.SkipWithError(flying ? "the village or the take-off failed"
                               : "the village or the drive onto the east lane failed");
    return;
  }
  const glm::vec3 start = drive.Position();
  for (auto _ : state) drive.Frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["metres"] = glm::distance(drive.Position(), start);
  state.counters["kmh"] = drive.SpeedKmh();
  state.counters["objects"] = static_cast<double>(drive.engine->activeScene().objectCount());
  if (drive.render) {
    state.counters["drawCalls"] = drive.render->stats().drawCalls;
    state.counters["triangles"] = drive.render->stats().triangles;
    state.counters["visible"] = drive.render->stats().visibleItems;
  }
}

// Four seconds of the drive down the east lane, headless and drawn.
void BM_VillageDriveHeadless(benchmark::State& state) {
  DriveFrames(state, false);
}
void BM_VillageDriveDrawn(benchmark::State& state) {
  DriveFrames(state, true);
}
// Four seconds of the helicopter flying up the high street, 30 units above it.
void BM_VillageFlightHeadless(benchmark::State& state) {
  DriveFrames(state, false, true);
}
void BM_VillageFlightDrawn(benchmark::State& state) {
  DriveFrames(state, true, true);
}
BENCHMARK(BM_VillageDriveHeadless)->Unit(benchmark::kMicrosecond)->Iterations(240)->UseRealTime();
BENCHMARK(BM_VillageDriveDrawn)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();
BENCHMARK(BM_VillageFlightHeadless)->Unit(benchmark::kMicrosecond)->Iterations(240)->UseRealTime();
BENCHMARK(BM_VillageFlightDrawn)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();

}  // namespace
