#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"

namespace fc {

// One sound playing on the output: a clip started by an audio source. 0 names no voice.
using VoiceId = uint32_t;

// How a voice sounds this frame. Positions are world coordinates of the engine (+X right, +Y up,
// +Z forward); each backend converts to its own.
struct VoiceState {
  float gain = 1.0f;  // the source's volume times the one-shot scale; 0 while muted
  float pitch = 1.0f;
  bool paused = false;
  bool loop = false;
  bool spatial = false;  // placed at `position` in 3D; otherwise heard the same everywhere
  glm::vec3 position{0.0f};
};

struct ListenerState {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float gain = 1.0f;  // the listener volume, applied to everything heard
};

// The seam between the audio sources' logic and a sound device. The audio system owns one backend and
// drives it once a frame: it starts the voices that sources began, updates their state and stops those
// that ended. A backend never decides when a sound ends; the sources' real-time clocks do, so headless
// runs and the device agree.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // What plays the sound, for the one line the engine logs ("null", "OpenAL Soft on …").
  virtual std::string description() const = 0;

  // Starts `clip` at `offset` seconds into it. 0 when no voice could be had (the device is out of
  // voices, or the clip cannot be uploaded); the caller tries again on a later frame.
  virtual VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float offset,
                             const VoiceState& state) = 0;
  virtual void UpdateVoice(VoiceId voice, const VoiceState& state) = 0;
  // Unknown or already stopped voices are ignored.
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetListener(const ListenerState& listener) = 0;
  // After every voice was updated for the frame.
  virtual void EndFrame() {}

  // True while the output is sounding the voice (not paused, not finished).
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  virtual int voiceCount() const = 0;
};

}  // namespace fc
