#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// A holder for a vehicle-bound UI panel that follows a target: its parent object glides after the
// target's yaw and height and stands just behind it. The texts and panels are there for such a panel
// to fill; nothing in the game writes them yet.
class CarUI final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CarUI>& r);

  static fc::Ref<CarUI> carUI;

  fc::Ref<fc::Text> textSpeed;
  fc::Ref<fc::Text> textHp;
  fc::Ref<fc::Text> textCargo;
  fc::Ref<fc::Text> textHealth;
  fc::Ref<fc::Text> textTime;
  fc::Ref<fc::GameObject> panelCargo;
  fc::Ref<fc::GameObject> panelHealth;
  fc::Ref<fc::GameObject> panelTime;

  void OnCreate();
  void OnFrame();

  // Jumps the holder to t and follows it from the next frame on.
  void SetTarget(fc::Ref<fc::Transform> t);

 private:
  // Follow rates per second of the yaw and of the height.
  float rotationDamping = 1.5f;
  float heightDamping = 3.0f;
  fc::Ref<fc::Transform> goTransform;
  fc::Ref<fc::Transform> targetTransform;
  bool setTarget = false;
};

}  // namespace game
