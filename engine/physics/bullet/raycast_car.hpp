#pragma once

// Private to engine/physics: a car on Bullet's raycast vehicle with an engine, gears and brakes.

#include <memory>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/physics/bullet/world_impl.hpp"

namespace fc {

class RaycastCar {
 public:
  RaycastCar(PhysicsWorld::Impl& world, BodyId chassis, const VehicleSettings& settings);
  ~RaycastCar();
  RaycastCar(const RaycastCar&) = delete;
  RaycastCar& operator=(const RaycastCar&) = delete;

  BodyId chassis() const { return chassis_; }
  const VehicleSettings& settings() const { return settings_; }
  void SetSettings(const VehicleSettings& settings);
  void SetControls(const VehicleControls& controls) { controls_ = controls; }
  // Turns the controls into wheel forces, brakes and steering for the coming step.
  void BeforeStep(float dt);
  VehicleState State() const;

 private:
  // Wheel rays that see only solid ground: never the car itself, never trigger volumes.
  struct GroundRaycaster : btVehicleRaycaster {
    GroundRaycaster(const PhysicsWorld::Impl& w, const BodyRecord* own) : world(w), own(own) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    const PhysicsWorld::Impl& world;
    const BodyRecord* own;
  };

  void BuildWheels();
  float TorqueAt(float rpm) const;
  float GearRatio(int gear) const;

  PhysicsWorld::Impl& world_;
  BodyId chassis_;
  VehicleSettings settings_;
  VehicleControls controls_;
  btRaycastVehicle::btVehicleTuning tuning_;
  std::unique_ptr<GroundRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  int gear_ = 1;
  float rpm_ = 0.0f;
  float steerAngle_ = 0.0f;  // degrees
  float shiftTimer_ = 0.0f;
  std::vector<bool> contacts_;  // wheel on the ground after the last step
};

}  // namespace fc
