#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// The follow camera of the ladder mode, on the main camera object. Enabled by the camera manager; on its
// first frame it stands behind the vehicle and makes a target point that rides on the ladder's first
// section, then follows it as the water cannon's camera does.
class LadderCamera final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<LadderCamera>& r);

  void OnFirstFrame();
  void OnAfterFrame();

 private:
  fc::Ref<fc::Transform> goTransform;
  fc::Ref<fc::Transform> target;
  float distance = 10.0f;
  float height = 5.0f;
  float rotationDamping = 3.0f;
  float heightDamping = 0.0f;
};

}  // namespace game
