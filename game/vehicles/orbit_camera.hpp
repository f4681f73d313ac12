#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The helicopter's water-cannon view: the camera orbits the helicopter, turned by the touch pad.
class OrbitCamera final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<OrbitCamera>& r);

  float distance = 10.0f;
  // Degrees per unit of touch-pad axis, per frame.
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;

  void OnFirstFrame();
  void OnAfterFrame();

  // Wraps the angle once by a full turn when it is beyond ±360, then clamps it to min..max.
  static float ClampAngle(float angle, float min, float max);

 private:
  fc::Ref<fc::Transform> goTransform;
  fc::Ref<fc::Transform> target;
  float yMinLimit = 15.0f;
  float yMaxLimit = 80.0f;
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace game
