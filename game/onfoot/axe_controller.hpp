#pragma once

#include "engine/physics/physics.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/template.hpp"

namespace fc {
template <class T>
class Reflector;
class Routine;
class Transform;
class GameObject;
class Animator;
}  // namespace fc

namespace game {

class FPSController;

// The axe: while its button is held it swings, alternately from the right and from the left, and a ray
// from the blade's origin finds the door it strikes.
class AxeController final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<AxeController>& r);

  // The object with the axe's animator (bools "idle" and "swingSide", trigger "shoot").
  fc::Ref<fc::GameObject> animObject;
  // Seconds of one swing, and from its start to the hit test.
  float fireSpeed = 0.16f;
  float attackDelay = 0.2f;
  // Splinters where the blade strikes a door; a plain copy, gone after kHitEffectLife.
  fc::Asset<fc::Template> particleHit;
  // Origin and direction of the hit ray.
  fc::Ref<fc::Transform> ao;

  static constexpr float attackRange = 3.0f;
  static constexpr float kHitEffectLife = 0.3f;

  void OnEnable();
  void OnFrame();

  void Attack();
  // The blade's hit test, at the moment of the strike.
  void MakeHit();

 private:
  fc::Routine StartAttack();

  fc::RaycastHit hit;
  fc::Ref<fc::Animator> a;
  bool swingSide = false;
  bool startAttack = false;
  fc::Ref<FPSController> fpsController;
};

}  // namespace game
