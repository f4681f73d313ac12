#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// A floating marker in the world: its first child bobs up and down by 1 unit (1.5 s each way, on game
// time, so it rests during a pause) and the object turns about the vertical axis to face the camera.
class RotationScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<RotationScript>& r);

  void OnFirstFrame();
  void OnFrame();

 private:
  fc::Ref<fc::Transform> goTransform;
  fc::Ref<fc::Transform> cameraTransform;
};

}  // namespace game
