#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
struct Contact;
class GameObject;
class Transform;
}  // namespace fc

namespace game {

// One pooled water particle of the cannon or the hose. It lives 5 s of game time, then goes back to the
// pool; on its way every fire hit volume it enters takes one hit. A hit does not use it up.
class WaterBulletScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<WaterBulletScript>& r);

  // Seconds of game time a particle lives after each spawn.
  static constexpr float kLifetime = 5.0f;

  void OnEnable();
  void OnTriggerEnter(const fc::Contact& contact);

  // Sends a particle just spawned at the nozzle off along it: `force` is an ordinary force (not an
  // impulse), as the cannon and the hose give it. Nothing happens for none.
  static void Throw(fc::GameObject* particle, const fc::Transform& nozzle, float force);

 private:
  // Counts spawns, so that the lifetime call of an earlier life never returns a later one early.
  int life = 0;
};

}  // namespace game
