#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fc {
template <class T>
class Reflector;
class Camera;
class Rigidbody;
}  // namespace fc

namespace game {

// The drive view: follows the vehicle from behind with damped yaw and height, rolls a little with its
// slides and widens the field of view with speed.
class ChaseCamera final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<ChaseCamera>& r);

  static fc::Ref<ChaseCamera> instance;

  // The followed vehicle; when empty, the player's vehicle as soon as it exists.
  fc::Ref<fc::Transform> playerCar;
  // Always use the forward-driving yaw damping: the camera never swings round when reversing.
  bool f = true;
  float distance = 8.17f;
  float height = 4.14f;
  float helicopterHeight = 9.0f;
  // The look-at point above the vehicle's origin.
  float heightOffset = 0.75f;
  // Follow rates per second.
  float heightDamping = 2.0f;
  float rotationDamping = 2.117465f;
  // Field of view at rest and at full speed, degrees.
  float minimumFOV = 50.0f;
  float maximumFOV = 70.0f;

  void OnCreate();
  void OnDestroy();
  void OnFirstFrame();
  void OnFrame();
  void OnAfterFrame();
  void OnPhysicsStep();

  void FallowCamera(float dt);

 private:
  void SetUp();

  fc::Ref<fc::Rigidbody> playerRigid;
  fc::Ref<fc::Camera> cam;
  // Smoothed sideways speed; drives the roll.
  float tiltAngle = 0.0f;
  // The helicopter moves by forces in physics steps, so it is followed there.
  bool fixedUpdate = false;
};

}  // namespace game
