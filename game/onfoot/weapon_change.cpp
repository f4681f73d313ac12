#include "game/onfoot/weapon_change.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

void WeaponChange::Reflect(fc::Reflector<WeaponChange>& r) {
  r.Field("carrying", &WeaponChange::carrying)
      .Field("weaponsShown", &WeaponChange::weaponsShown)
      .Op("HideAI", &WeaponChange::HideAI)
      .Op("ShowWeapons", &WeaponChange::ShowWeapons);
}

void WeaponChange::HideAI() {
  carrying = false;
}

void WeaponChange::ShowWeapons() {
  weaponsShown = true;
}

}  // namespace game
