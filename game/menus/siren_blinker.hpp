#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_game_saver.hpp"

namespace game {

// With the reduce-flashing setting on, a light bar swaps its halves on every fourth step (once a second)
// instead of on every step; the first step still swaps, so the bar lights at once. `step` counts a
// light bar's steps.
inline constexpr int kReducedFlashingSteps = 4;
inline bool SirenSwapsNow(int& step) {
  if (MyGameSaver::CReduceFlashing() == 0) {
    step = 0;
    return true;
  }
  return ++step % kReducedFlashingSteps == 1;
}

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
    if (!SirenSwapsNow(step_)) return;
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

 private:
  int step_ = 0;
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
