/*
 * Sets all four inputs of the vehicle on its own game object at a physics step, from the player's
 * axes or from the reflected cruise fields. Nothing is remembered between steps, so control
 * changes hands within one step.
 */
#include "app/demo_driver.hpp"

#include <cmath>

#include "engine/input/touch_controls.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/type_registry.hpp"

namespace firecrew {

namespace {
// Axis values below this count as nobody touching the controls.
constexpr float kPlayerThreshold = 0.05f;
}  // namespace

void DemoDriver::Reflect(fc::Reflector<DemoDriver>& r) {
  r.Field("cruiseSteer", &DemoDriver::cruiseSteer)
      .Field("cruiseSpeed", &DemoDriver::cruiseSpeed)
      .Field("cruiseThrottle", &DemoDriver::cruiseThrottle);
}

void DemoDriver::Register() {
  fc::TypeRegistry::Instance().Register<DemoDriver>("DemoDriver");
}

void DemoDriver::OnPhysicsStep() {
  fc::VehiclePhysics* car = gameObject().GetComponent<fc::VehiclePhysics>();
  if (car == nullptr) return;
  const float steer = fc::TouchControls::GetAxis("Horizontal");
  const float pedal = fc::TouchControls::GetAxis("Vertical");
  fc::VehicleInput& input = car->input;
  // One axis past the threshold takes over both: steer 0.3 with pedal 0 gives throttle 0, so the
  // car coasts.
  if (std::fabs(steer) > kPlayerThreshold || std::fabs(pedal) > kPlayerThreshold) {
    input.steer = steer;
    // One signed axis feeds two pedals: -0.6 becomes throttle 0 and brake 0.6.
    input.throttle = pedal > 0.0f ? pedal : 0.0f;
    input.brake = pedal < 0.0f ? -pedal : 0.0f;
    input.handbrake = 0.0f;
    return;
  }
  input.steer = cruiseSteer;
  input.throttle = car->speed() < cruiseSpeed ? cruiseThrottle : 0.0f;
  input.brake = 0.0f;
  input.handbrake = 0.0f;
}

}  // namespace firecrew
