#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// Makes a visual part (a hub cap, a mudguard) turn with a wheel: each frame its world rotation is
// the wheel's.
class AWheelScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<AWheelScript>& r);

  fc::Ref<fc::Transform> wheelTransform;

  void OnCreate();
  void OnFrame();

 private:
  fc::Ref<fc::Transform> goTransform;
};

}  // namespace game
