#pragma once

#include <string>

namespace fc {
class AudioSource;
class Transform;
}  // namespace fc

namespace game {

// The joystick aiming that the water cannon and the ladder's turntable share: the stick ("Horizontal",
// "Vertical") turns the turret freely about the vertical and pitches it within limits. Angles are degrees
// about the turret's own axes, away from its parent's forward; pushing the stick up lowers the pitch
// angle, which raises the nozzle.
struct TurretAim {
  float pitch = 0.0f;
  float yaw = 0.0f;
  // The stick as last read, -1 to 1 on each axis.
  float stickX = 0.0f;
  float stickY = 0.0f;

  void ReadStick();
  // The stick is pushed far enough for the turret's motor to be heard.
  bool isTurning() const;
  // Advances dt seconds at `speed` degrees per second at full deflection. The pitch stays within
  // [minPitch, maxPitch]; should the limits cross, maxPitch wins.
  void Turn(float speed, float dt, float minPitch, float maxPitch);
  // Poses t along its parent's forward, turned by the pitch and the yaw.
  void Pose(fc::Transform& t) const;
};

// Points t along its parent's forward direction, kept upright (no roll taken from a tilted parent).
void FaceParentForward(fc::Transform& t);

// A paused looping source with the world's turret motor sound, on a new object of its own so that it
// plays wherever the turret is moved. The scene owns the object.
fc::AudioSource* CreateMotorSound(const std::string& objectName);

}  // namespace game
