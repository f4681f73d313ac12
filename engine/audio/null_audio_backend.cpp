/*
 * Keeps voices in a map under rising ids that start at 1, so 0 stays free to mean that nothing
 * started.
 */
#include "engine/audio/null_audio_backend.hpp"

namespace fc {

VoiceId NullAudioBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip, float offset,
                                     const VoiceState& state) {
  if (!clip) return 0;
  VoiceId id = next_++;
  voices_[id] = Voice{clip, offset, state};
  ++started_;
  return id;
}

void NullAudioBackend::UpdateVoice(VoiceId voice, const VoiceState& state) {
  // An id that is unknown or already stopped is ignored, as it is in StopVoice.
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.state = state;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
  voices_.erase(voice);
}

bool NullAudioBackend::IsVoicePlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.state.paused;
}

}  // namespace fc
