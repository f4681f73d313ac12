#pragma once

#include "engine/audio/audio_source.hpp"

namespace game {

// Plays or pauses a tool's looping motor sound as its motion starts or stops, acting only on a change:
// `playing` is the caller's remembered state. A missing source still tracks the state.
inline void SwitchLoopedSound(fc::AudioSource* source, bool on, bool& playing) {
  if (on == playing) return;
  if (source) {
    if (on)
      source->Play();
    else
      source->Pause();
  }
  playing = on;
}

}  // namespace game
