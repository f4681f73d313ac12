#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
}  // namespace fc

namespace game {

// A burning spot with a health count. Each water particle entering its hit volume takes one point off;
// the flames, the burning sound and the hit volume shrink with the health, a flare-up bursts out at half
// health, and at zero the fire goes out for good and tells the mission.
class FireScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<FireScript>& r);

  // Hits left.
  int health = 25;
  // The flames: an object with a particle emitter (and the smoke below it), scaled with the health.
  fc::Ref<fc::GameObject> particleGameObject;
  // The hit volume: a collider tagged "Fire" on this object or below it, scaled with the health.
  fc::Ref<fc::GameObject> colliderGameObject;
  // Optional flare-up: a particle emitter below it, its own audio source, and children 0 and 1 that are
  // switched on together when it bursts out.
  fc::Ref<fc::GameObject> additionalFire;

  void OnFirstFrame();

  // One hit, reached by the message "SetDamage" that a water particle sends up from the hit volume.
  void SetDamage();
  // Makes the hit volume wider by `factor`, as it stands now and as it shrinks from while burning down.
  void WidenHitVolume(float factor);

 private:
  void PutOut();
  void FlareUp();

  int startHealth = 0;
  glm::vec3 particleStartScale{1.0f};
  glm::vec3 colliderStartScale{1.0f};
  // Whether the start scales have been read from the flames and the volume (on the first frame).
  bool startRead = false;
  fc::Ref<fc::AudioSource> aSource;
  bool showAdditionalFire = false;
};

}  // namespace game
