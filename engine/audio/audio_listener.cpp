#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void AudioListener::Reflect(Reflector<AudioListener>& r) {
  r.Static("volume", &AudioListener::volume)
      .StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause);
}

void AudioListener::SetPause(bool paused) {
  if (paused == paused_) return;
  // Every source's clock is read lazily from real time, so each one takes the time played so far
  // before the pause changes how its clock runs.
  if (Runtime* engine = Runtime::Current())
    for (AudioSource* source : engine->FindObjectsOfType<AudioSource>()) source->FoldClock();
  paused_ = paused;
}

void AudioListener::OnEnable() {
  if (!system_)
    if (AudioSystem* system = AudioSystem::Current()) system->Add(*this);
}

void AudioListener::OnDisable() {
  if (system_) system_->Remove(*this);
}

AudioListener::~AudioListener() {
  if (system_) system_->Remove(*this);
}

}  // namespace fc
