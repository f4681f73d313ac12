#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"

namespace fc {

class GameObject;
template <class T>
class Reflector;

// Plays `clip` once at `volume` (heard the same everywhere) on a new, empty top-level object of the
// active scene, which is destroyed when the clip has ended in real time. Returns that object, or
// nullptr for an empty clip. The tween facility's one-shot sound.
GameObject* PlayOneShotSound(const Asset<AudioClip>& clip, float volume = 1.0f);

// On the object of a one-shot sound: destroys the object once its audio source has stopped playing.
class OneShotSound final : public Component {
 public:
  static void Reflect(Reflector<OneShotSound>& r);

  void OnAfterFrame();
};

}  // namespace fc
