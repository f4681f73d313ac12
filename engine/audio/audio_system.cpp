#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/openal/openal_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

namespace fc {

AudioSystem::AudioSystem(Runtime& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
  // Sources and listeners enabled before the system came join now; their voices start on the next frame.
  for (AudioSource* source : engine_.FindObjectsOfType<AudioSource>())
    if (source->isActiveAndEnabled() && !source->system_) Add(*source);
  for (AudioListener* listener : engine_.FindObjectsOfType<AudioListener>())
    if (listener->isActiveAndEnabled() && !listener->system_) Add(*listener);
}

AudioSystem::~AudioSystem() {
  for (AudioSource* source : sources_) {
    source->system_ = nullptr;
    for (auto& voice : source->voices_) voice.id = 0;
  }
  for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

AudioSystem& AudioSystem::Install(Runtime& engine, std::unique_ptr<AudioBackend> backend) {
  if (AudioSystem* existing = engine.GetSystem<AudioSystem>()) {
    if (backend) existing->ReplaceBackend(std::move(backend));
    return *existing;
  }
  if (!backend && !engine.options().headless) {
    std::string error;
    backend = OpenAlBackend::Open(OpenAlBackend::Options{}, error);
    if (backend)
      LogInfo("audio", "playing on " + backend->description());
    else
      LogInfo("audio", error + "; sound is off");
  }
  return *engine.AddSystem<AudioSystem>(engine, std::move(backend));
}

void AudioSystem::ReplaceBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices end on the old device; the sources keep their own playback state, so each one that is still
  // playing starts again on the new device at its place on the next frame.
  for (AudioSource* source : sources_)
    for (auto& voice : source->voices_) {
      if (voice.id) backend_->StopVoice(voice.id);
      voice.id = 0;
    }
  backend_ = std::move(backend);
}

AudioSystem* AudioSystem::Current() {
  Runtime* engine = Runtime::Current();
  return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

std::vector<Ref<AudioSource>> AudioSystem::MutePlaying() {
  std::vector<Ref<AudioSource>> muted;
  Runtime* engine = Runtime::Current();
  if (!engine) return muted;
  // Found by type rather than from the registry, so that it works the same without an installed system.
  for (AudioSource* source : engine->FindObjectsOfType<AudioSource>()) {
    if (!source->enabled() || !source->isPlaying()) continue;
    source->mute = true;
    muted.emplace_back(source);
  }
  return muted;
}

void AudioSystem::Unmute(const std::vector<Ref<AudioSource>>& sources) {
  for (const Ref<AudioSource>& source : sources)
    if (source) source->mute = false;
}

void AudioSystem::Add(AudioSource& source) {
  source.system_ = this;
  source.systemIndex_ = sources_.size();
  sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  for (auto& voice : source.voices_) {
    if (voice.id) backend_->StopVoice(voice.id);
    voice.id = 0;
  }
  size_t i = source.systemIndex_;
  if (i < sources_.size() && sources_[i] == &source) {
    sources_[i] = sources_.back();
    sources_[i]->systemIndex_ = i;
    sources_.pop_back();
  }
  source.system_ = nullptr;
}

void AudioSystem::Add(AudioListener& listener) {
  listener.system_ = this;
  listeners_.push_back(&listener);
}

void AudioSystem::Remove(AudioListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
  listener.system_ = nullptr;
}

void AudioSystem::OnAnimate() {
  ListenerState listener;
  if (AudioListener* active = activeListener()) {
    Transform& t = active->transform();
    listener.position = t.position();
    listener.forward = t.forward();
    listener.up = t.up();
  }
  // A covered app is silent; its sounds go on where they are and are heard again when it comes back.
  listener.gain = engine_.time().paused() ? 0.0f : std::clamp(AudioListener::volume, 0.0f, 1.0f);
  backend_->SetListener(listener);
  for (AudioSource* source : sources_) Sync(*source);
  backend_->EndFrame();
}

void AudioSystem::Sync(AudioSource& source) {
  if (source.voices_.empty()) return;
  // A pitch changed during the frame counts from here on.
  source.FoldClock();
  for (size_t i = source.voices_.size(); i-- > 0;) {
    AudioSource::Voice& voice = source.voices_[i];
    if (source.Ended(voice)) {
      source.RemoveVoice(i);
      continue;
    }
    // A loop's start moves up by whole rounds, so that switching `loop` off lets the current round end.
    if (source.Loops(voice)) {
      double length = voice.clip->length();
      voice.start += std::floor(source.Position(voice) / length) * length;
    }
    VoiceState state = source.StateFor(voice);
    if (voice.id) {
      backend_->UpdateVoice(voice.id, state);
      continue;
    }
    voice.id =
        backend_->StartVoice(voice.clip, static_cast<float>(std::max(0.0, source.Position(voice))), state);
  }
}

}  // namespace fc
