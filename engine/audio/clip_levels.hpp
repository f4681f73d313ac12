#pragma once

#include "engine/audio/audio_clip.hpp"

namespace fc {

// How loud a clip is, in decibels below full scale (0 dBFS is the loudest a sample can be).
struct ClipLevels {
  // The loudest sample; at 0 the clip clips.
  float peakDb = -120.0f;
  // The mean power of its sounding part: 50 ms blocks, leaving out the blocks more than 20 dB below
  // the loudest one, so a short cough or a voice with pauses reads as loud as it is heard. Unweighted.
  float loudnessDb = -120.0f;
  // Samples at full scale, the sign of a clipped recording.
  int clippedSamples = 0;
};

ClipLevels MeasureLevels(const AudioClip& clip);

// A volume factor (0..1 of an audio source) in decibels.
float VolumeDb(float volume);

}  // namespace fc
