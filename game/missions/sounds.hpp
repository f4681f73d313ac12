#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/one_shot_sound.hpp"
#include "engine/scene/asset.hpp"

namespace game {

// Plays a clip once on a temporary source that goes when the clip ends; an empty clip plays nothing.
inline void PlaySoundOnce(const fc::Asset<fc::AudioClip>& clip, float volume = 1.0f) {
  if (clip) fc::PlayOneShotSound(clip, volume);
}

}  // namespace game
