#pragma once

#include <map>

#include "engine/audio/audio_backend.hpp"

namespace fc {

// Plays nothing and remembers what it was asked to play: used headless and when no sound device opens.
// What a player would have heard is in the event log; this keeps the voices for checks.
class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float offset = 0.0f;
    VoiceState state;
  };

  std::string description() const override { return "null"; }
  VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float offset,
                     const VoiceState& state) override;
  void UpdateVoice(VoiceId voice, const VoiceState& state) override;
  void StopVoice(VoiceId voice) override;
  void SetListener(const ListenerState& listener) override { listener_ = listener; }
  bool IsVoicePlaying(VoiceId voice) const override;
  int voiceCount() const override { return static_cast<int>(voices_.size()); }

  const std::map<VoiceId, Voice>& voices() const { return voices_; }
  const ListenerState& listener() const { return listener_; }
  // Voices started since the backend was made.
  int startedCount() const { return started_; }

 private:
  std::map<VoiceId, Voice> voices_;
  ListenerState listener_;
  VoiceId next_ = 1;
  int started_ = 0;
};

}  // namespace fc
