#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_types.hpp"
#include "engine/physics/vehicle_input.hpp"
#include "engine/physics/vehicle_settings.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {

template <class T>
class Reflector;
class Rigidbody;
class Transform;

// The car controller of the vehicle package: a raycast car on the Rigidbody of its object, with an
// engine, automatic gears, brakes and a handbrake. It reads `input` every physics step while
// `canControl` is true and reports collisions at or above `minCollisionForce` through `onCollision`.
// The defaults drive like a heavy fire engine.
class VehiclePhysics final : public Component {
 public:
  static void Reflect(Reflector<VehiclePhysics>& r);

  VehicleInput input;      // filled by the game
  bool canControl = true;  // false: throttle and brake held at 0, handbrake at 1
  bool engineRunning = true;
  float maxspeed = 100.0f;       // km/h
  float engineTorque = 1800.0f;  // N m at the peak of the curve
  float finalRatio = 4.0f;
  float minCollisionForce = 2.0f;  // relative speed in m/s below which a touch is not reported
  // Wheel layout in the body's space: suspension tops; front wheels (z > 0) steer, rear ones drive.
  std::vector<glm::vec3> wheelPositions{
      {-1.1f, 0.3f, 2.6f}, {1.1f, 0.3f, 2.6f}, {-1.1f, 0.3f, -2.4f}, {1.1f, 0.3f, -2.4f}};
  float wheelRadius = 0.5f;
  float suspensionRestLength = 0.4f;
  // Visual wheels, in the order of wheelPositions, placed at the wheel poses every step.
  std::vector<Ref<Transform>> wheelTransforms;
  std::function<void(float relativeSpeed)> onCollision;

  ~VehiclePhysics() override;
  void OnDisable();
  void OnPhysicsStep();
  void OnContactBegin(const Contact& contact);

  // Magnitude of the body's velocity in km/h; never negative.
  float speed() const;
  Rigidbody* rigidbody() const;
  VehicleState state() const;
  // The tuning these fields give, the rest from the package defaults.
  VehicleSettings Settings() const;

 private:
  void Release();
  VehicleId vehicle_;
  BodyId body_;
  VehicleSettings applied_;
};

}  // namespace fc
