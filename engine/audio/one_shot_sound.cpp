/*
 * Builds a throwaway object with a playing source and a OneShotSound, which checks that source
 * after each frame and destroys the object once it falls silent.
 */
#include "engine/audio/one_shot_sound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

GameObject* PlayOneShotSound(const Asset<AudioClip>& clip, float volume) {
  Runtime* engine = Runtime::Current();
  // Checked before the object is created, so a failed call leaves nothing in the scene.
  if (!engine || !clip) return nullptr;
  GameObject* object = engine->CreateObject("One shot audio");
  auto* source = object->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = clip;
  source->volume = volume;
  source->Play();
  object->AddComponent<OneShotSound>();
  return object;
}

void OneShotSound::Reflect(Reflector<OneShotSound>&) {}

void OneShotSound::OnAfterFrame() {
  // Checked after the frame's own steps so that a sound started this frame counts as playing.
  AudioSource* source = gameObject().GetComponent<AudioSource>();
  // A missing source counts as finished, and the pending check avoids asking for destruction
  // twice.
  if ((!source || !source->isPlaying()) && !gameObject().IsDestroyPending())
    Runtime::Current()->Destroy(&gameObject());
}

}  // namespace fc
