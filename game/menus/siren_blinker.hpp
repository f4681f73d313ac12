#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflector.hpp"

namespace game {

// A pair of siren lights that take turns, a quarter of a second each, from 0.1 s after the first frame;
// the first step lights the right one. The menu's parked vehicles (MainMenuSirenScript) and any other
// beacon (Flicker) share it.
class SirenBlinker : public fc::Component {
 public:
  static constexpr float kFirstStep = 0.1f;
  static constexpr float kInterval = 0.25f;

  fc::Ref<fc::GameObject> lSiren;
  fc::Ref<fc::GameObject> rSiren;

  void OnFirstFrame() {
    InvokeRepeating([this] { Siren(); }, kFirstStep, kInterval);
  }

  // One blink step.
  void Siren() {
    if (lSiren) lSiren->SetActive(siren);
    if (rSiren) rSiren->SetActive(!siren);
    siren = !siren;
  }

 protected:
  template <class T>
  static void ReflectBlinker(fc::Reflector<T>& r) {
    // Members of this base, named as members of T so the reflector takes them.
    using Light = fc::Ref<fc::GameObject> T::*;
    r.Field("lSiren", static_cast<Light>(&T::lSiren))
        .Field("rSiren", static_cast<Light>(&T::rSiren))
        .Field("siren", static_cast<bool T::*>(&T::siren))
        .Op("Siren", static_cast<void (T::*)()>(&T::Siren));
  }

  bool siren = false;
};

class MainMenuSirenScript final : public SirenBlinker {
 public:
  static void Reflect(fc::Reflector<MainMenuSirenScript>& r) { ReflectBlinker(r); }
};

class Flicker final : public SirenBlinker {
 public:
  static void Reflect(fc::Reflector<Flicker>& r) { ReflectBlinker(r); }
};

}  // namespace game
