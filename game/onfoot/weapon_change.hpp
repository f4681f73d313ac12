#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The firefighter's tool switch as the mission flow needs it after a delivery: the carried civilian
// leaves his hands and the tools come back. A small body; the tools come with the on-foot part.
class WeaponChange final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<WeaponChange>& r);

  void HideAI();
  void ShowWeapons();

 private:
  bool carrying = false;
  bool weaponsShown = true;
};

}  // namespace game
