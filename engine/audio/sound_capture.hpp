#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace fc {

class OpenAlBackend;
class Runtime;

// What a player hears of a run, mixed into memory: OpenAL Soft's loopback device becomes the engine's
// output, and each frame's span of sound is rendered after the frame and kept as one stereo clip, to be
// written out and listened to or measured. Samples at full scale are where the mix clips.
class SoundCapture {
 public:
  // Installs the loopback output on `engine`; nullptr with the reason in `error` when OpenAL has none.
  // The capture must end before the engine does, and nothing else may replace the engine's output
  // meanwhile.
  static std::unique_ptr<SoundCapture> Start(Runtime& engine, std::string& error, int sampleRate = 22050);
  ~SoundCapture();

  // Renders the sound of `seconds` more of play: call after each frame with its step.
  void Advance(double seconds);
  const AudioClip& clip() const { return clip_; }

 private:
  explicit SoundCapture(OpenAlBackend& output, int sampleRate);

  OpenAlBackend& output_;
  AudioClip clip_;
  // Frames due that a whole frame count has not yet covered, so steps that are not a whole number of
  // frames add up to the right length.
  double owed_ = 0.0;
};

}  // namespace fc
