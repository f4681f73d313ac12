#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
}  // namespace fc

namespace game {

// Slides the firefighter's mask down into view when he appears, and lets it hiss into place.
class FPSMask final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<FPSMask>& r);

  // The mask, with an audio source; it rests where the template puts it.
  fc::Ref<fc::GameObject> fpsMask;

  // Where the mask starts, in its parent's space, and how long it slides; the sound comes a bit later.
  static constexpr glm::vec3 kStart{0.0f, 0.15f, 0.295f};
  static constexpr float kSlide = 1.25f;
  static constexpr float kSoundDelay = 1.5f;

  void OnFirstFrame();
};

}  // namespace game
