#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fc {

struct WheelSettings {
  glm::vec3 position{0.0f};  // suspension top in the chassis body's space
  float radius = 0.5f;
  float suspensionRestLength = 0.35f;
  bool steered = false;
  bool driven = false;
  bool handbrake = false;  // locked by the handbrake
};

// The tuning of a raycast car. Speeds in km/h, torque in newton metres, forces in newtons.
struct VehicleSettings {
  std::vector<WheelSettings> wheels;
  float maxspeed = 100.0f;
  float engineTorque = 1800.0f;  // peak of the torque curve
  float finalRatio = 4.0f;
  std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.1f, 0.85f};
  float reverseRatio = 3.6f;
  float idleRpm = 800.0f;
  float maxRpm = 4200.0f;
  float shiftUpRpm = 3600.0f;
  float shiftDownRpm = 1400.0f;
  float drivetrainEfficiency = 0.85f;
  float brakeForce = 40000.0f;         // all wheels together
  float handbrakeForce = 40000.0f;     // the handbrake wheels together
  float maxSteerAngle = 35.0f;         // degrees at a standstill
  float highSpeedSteerFactor = 0.35f;  // share of the steering angle left at top speed
  float steerSpeed = 3.0f;             // full lock per second
  float suspensionStiffness = 45.0f;   // per unit of chassis mass
  float suspensionCompression = 4.0f;
  float suspensionDamping = 6.0f;
  float maxSuspensionTravel = 0.3f;  // metres
  float frictionSlip = 1.6f;
  float rollInfluence = 0.05f;       // 0 removes the tipping torque of cornering grip
  float rollingResistance = 0.015f;  // share of the weight that slows a coasting car
};

// What drives the car this step; filled by whoever controls it.
struct VehicleControls {
  float steer = 0.0f;      // -1 left .. 1 right
  float throttle = 0.0f;   // 0..1
  float brake = 0.0f;      // 0..1; at a standstill it drives in reverse
  float handbrake = 0.0f;  // 0..1
  bool engineRunning = true;
};

struct WheelPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool grounded = false;
};

struct VehicleState {
  float speed = 0.0f;         // km/h, magnitude of the chassis velocity
  float forwardSpeed = 0.0f;  // m/s along the chassis forward axis, negative when reversing
  float rpm = 0.0f;
  int gear = 1;             // 1.. forward gears, -1 reverse
  float steerAngle = 0.0f;  // degrees
  std::vector<WheelPose> wheels;
};

}  // namespace fc
