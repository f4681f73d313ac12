/*
 * Runs a car in the physics world from the component's fields. OnPhysicsStep makes sure a vehicle
 * exists on the Rigidbody's current body, passes on changed tuning, sends the controls and then
 * copies wheel poses to the visual transforms. body_ and applied_ remember what the vehicle was
 * last given, which is how a replaced body or an edited field is noticed. Release drops the
 * vehicle when the component is disabled or destroyed.
 */
#include "engine/physics/vehicle_physics.hpp"

#include <algorithm>

#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void VehiclePhysics::Reflect(Reflector<VehiclePhysics>& r) {
  r.Field("canControl", &VehiclePhysics::canControl)
      .Field("engineRunning", &VehiclePhysics::engineRunning)
      .Field("maxspeed", &VehiclePhysics::maxspeed)
      .Field("engineTorque", &VehiclePhysics::engineTorque)
      .Field("finalRatio", &VehiclePhysics::finalRatio)
      .Field("minCollisionForce", &VehiclePhysics::minCollisionForce)
      .Field("wheelPositions", &VehiclePhysics::wheelPositions)
      .Field("wheelRadius", &VehiclePhysics::wheelRadius)
      .Field("suspensionRestLength", &VehiclePhysics::suspensionRestLength)
      .Field("wheelTransforms", &VehiclePhysics::wheelTransforms)
      .Property("speed", &VehiclePhysics::speed, static_cast<void (VehiclePhysics::*)(float)>(nullptr));
}

VehiclePhysics::~VehiclePhysics() {
  Release();
}

void VehiclePhysics::OnDisable() {
  Release();
}

// Clearing the handles matters as much as destroying the car: the next physics step then finds no
// valid body and builds anew.
void VehiclePhysics::Release() {
  if (PhysicsSystem* p = PhysicsSystem::Find()) p->world().DestroyVehicle(vehicle_);
  vehicle_ = {};
  body_ = {};
}

Rigidbody* VehiclePhysics::rigidbody() const {
  return gameObject().GetComponent<Rigidbody>();
}

float VehiclePhysics::speed() const {
  const Rigidbody* rb = rigidbody();
  // Metres per second to km/h: 10 m/s reads as 36. The length counts sideways and vertical motion
  // too.
  return rb ? glm::length(rb->velocity()) * 3.6f : 0.0f;
}

VehicleState VehiclePhysics::state() const {
  PhysicsSystem* p = PhysicsSystem::Find();
  return p ? p->world().vehicleState(vehicle_) : VehicleState{};
}

VehicleSettings VehiclePhysics::Settings() const {
  VehicleSettings s;
  s.maxspeed = maxspeed;
  s.engineTorque = engineTorque;
  s.finalRatio = finalRatio;
  for (const glm::vec3& at : wheelPositions) {
    WheelSettings w;
    w.position = at;
    w.radius = wheelRadius;
    w.suspensionRestLength = suspensionRestLength;
    // The sign of z picks the role: in the default layout 2.6 steers, while -2.4 drives and takes
    // the handbrake. A wheel at exactly 0 counts as rear.
    w.steered = at.z > 0.0f;
    w.driven = at.z <= 0.0f;
    w.handbrake = at.z <= 0.0f;
    s.wheels.push_back(w);
  }
  return s;
}

void VehiclePhysics::OnPhysicsStep() {
  PhysicsSystem* p = PhysicsSystem::Find();
  Rigidbody* rb = rigidbody();
  if (!p || !rb || !rb->isActiveAndEnabled()) return;
  PhysicsWorld& world = p->world();
  p->SyncSettings(*rb);
  // The car is built on first use, once its Rigidbody has a body, and again if that body was replaced.
  if (!world.IsValid(body_) || body_ != rb->body() || !world.vehicleSettings(vehicle_)) {
    world.DestroyVehicle(vehicle_);
    body_ = rb->body();
    applied_ = Settings();
    vehicle_ = world.CreateVehicle(body_, applied_);
    if (!vehicle_) return;
  }
  VehicleSettings wanted = Settings();
  // The sizes must be compared before std::equal, which reads as many elements from the second
  // list as the first one holds.
  if (wanted.maxspeed != applied_.maxspeed || wanted.engineTorque != applied_.engineTorque ||
      wanted.finalRatio != applied_.finalRatio || wanted.wheels.size() != applied_.wheels.size() ||
      !std::equal(wanted.wheels.begin(), wanted.wheels.end(), applied_.wheels.begin(),
                  [](const WheelSettings& a, const WheelSettings& b) {
                    // The steered, driven and handbrake flags need no test, as Settings derives
                    // them from position.
                    return a.position == b.position && a.radius == b.radius &&
                           a.suspensionRestLength == b.suspensionRestLength;
                  })) {
    world.SetVehicleSettings(vehicle_, wanted);
    applied_ = wanted;
  }
  VehicleControls c;
  if (canControl) {
    c.steer = input.steer;
    c.throttle = input.throttle;
    c.brake = input.brake;
    c.handbrake = input.handbrake;
  } else {
    c.handbrake = 1.0f;
  }
  c.engineRunning = engineRunning;
  world.SetVehicleControls(vehicle_, c);

  // Visual wheels show where the wheels were after the last step.
  if (!wheelTransforms.empty()) {
    VehicleState s = world.vehicleState(vehicle_);
    // Stops at the end of the shorter list; an empty reference skips its own wheel without
    // shifting the others.
    for (std::size_t i = 0; i < wheelTransforms.size() && i < s.wheels.size(); ++i)
      if (Transform* t = wheelTransforms[i].get())
        t->SetPositionAndRotation(s.wheels[i].position, s.wheels[i].rotation);
  }
}

// The threshold itself counts: with the default 2.0, a touch at 2.0 is reported and one at 1.9 is
// not.
void VehiclePhysics::OnContactBegin(const Contact& contact) {
  if (contact.relativeSpeed >= minCollisionForce && onCollision) onCollision(contact.relativeSpeed);
}

}  // namespace fc
