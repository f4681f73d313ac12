#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace fc {

// Sound through OpenAL Soft: a device and its context, one buffer per clip (uploaded on first use and
// kept while the clip lives), and a pool of sources for the voices. A loopback device mixes into memory
// instead of a sound card, for checks and for capturing the game's sound.
class OpenAlBackend final : public AudioBackend {
 public:
  struct Options {
    // Mix into memory (Render) instead of opening a sound card.
    bool loopback = false;
    // Loopback only: the rate of the rendered 16-bit stereo frames.
    int sampleRate = 44100;
    // A device by name; empty opens the default one.
    std::string deviceName;
    // Voices beyond this are refused (the sound is started when one frees up).
    int maxVoices = 64;
  };

  // nullptr with the reason in `error` when the device or the context cannot be had.
  static std::unique_ptr<OpenAlBackend> Open(const Options& options, std::string& error);
  ~OpenAlBackend() override;

  std::string description() const override;
  VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float offset,
                     const VoiceState& state) override;
  void UpdateVoice(VoiceId voice, const VoiceState& state) override;
  void StopVoice(VoiceId voice) override;
  void SetListener(const ListenerState& listener) override;
  void EndFrame() override;
  bool IsVoicePlaying(VoiceId voice) const override;
  int voiceCount() const override;

  bool isLoopback() const;
  // Loopback only: mixes the next `frames` frames of 16-bit stereo (left, right interleaved) into `out`.
  // False on a device that is not a loopback.
  bool Render(int16_t* out, int frames);

 private:
  struct Impl;
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace fc
