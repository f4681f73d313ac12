/*
 * Keeps the sounds a source has started and works out from a clock of its own which still play and
 * where they are. The clock is a stored value plus the real time since it was last folded, scaled
 * by pitch, and it stands still during a pause. Code that changes a pause flag or starts a voice
 * must therefore call FoldClock first. Starting a sound only adds a Voice and records an event;
 * the output voice belongs to the audio system's backend and is tied to it by id.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"

namespace fc {

namespace {

// Without a runtime the time stays 0, so clocks do not advance.
double RealNow() {
  Runtime* engine = Runtime::Current();
  return engine ? engine->time().unscaledTime() : 0.0;
}

}  // namespace

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Property<bool>("isPlaying", &AudioSource::isPlaying, nullptr)
      .Property<float>("time", &AudioSource::time, &AudioSource::SetTime)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Op("PlayOneShot", &AudioSource::PlayOneShot);
}

AudioSource::~AudioSource() {
  Unregister();
}

// With 2 stored, 3 real seconds since the fold and pitch 0.5 the clock reads 3.5. A negative pitch
// counts as 0, so the clock does not run backwards. The source's own pause and the listener's both
// hold it at the stored value.
double AudioSource::Clock() const {
  if (paused_ || AudioListener::pause()) return clock_;
  return clock_ + (RealNow() - clockRealTime_) * std::max(0.0f, pitch);
}

void AudioSource::FoldClock() {
  // Clock() still needs the old real time, so it is read before that is replaced. Folding during a
  // pause keeps the value and moves the real time on, which leaves the paused span out.
  clock_ = Clock();
  clockRealTime_ = RealNow();
}

bool AudioSource::Ended(const Voice& v) const {
  // An empty clip counts as ended even when looping, which also keeps time() from taking a
  // remainder by 0.
  if (!v.clip || v.clip->length() <= 0.0f) return true;
  return !Loops(v) && Position(v) >= v.clip->length();
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  // One-shots count as well as the main voice.
  return std::any_of(voices_.begin(), voices_.end(), [this](const Voice& v) { return !Ended(v); });
}

float AudioSource::time() const {
  for (const Voice& v : voices_) {
    if (!v.main || Ended(v)) continue;
    double position = Position(v);
    // A looping position keeps growing and is wrapped for the caller: 5 s into a 2 s clip reads 1.
    if (Loops(v)) position = std::fmod(position, static_cast<double>(v.clip->length()));
    return static_cast<float>(position);
  }
  return static_cast<float>(startOffset_);
}

void AudioSource::SetTime(float seconds) {
  seconds = std::max(0.0f, seconds);
  for (Voice& v : voices_) {
    if (!v.main || Ended(v)) continue;
    // Moves the start, not the clock, which the one-shots share: at clock 10, seeking to 3 sets
    // the start to 7.
    v.start = Clock() - seconds;
    // The output restarts the voice at the new place on the next frame.
    if (v.id && system_) system_->backend().StopVoice(v.id);
    v.id = 0;
    return;
  }
  // With no live main voice the offset waits for the next Play.
  startOffset_ = seconds;
}

AudioSource::Voice* AudioSource::MainVoice() {
  for (Voice& v : voices_)
    if (v.main) return &v;
  return nullptr;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip) return;
  // A held clip goes on from where it was, as the water cannon's spray does each time it is switched
  // back on. It is heard again, so it counts as a start.
  Voice* held = paused_ ? MainVoice() : nullptr;
  // Only the same clip, paused before its end, is resumed; a changed or finished one starts anew
  // below.
  if (held && held->clip == clip.shared() && !Ended(*held)) {
    // Folded while paused_ is still true; the other way round, the paused time would count as
    // played.
    FoldClock();
    paused_ = false;
    RecordStart(clip.name().empty() ? clip->name : clip.name(), 1.0f, true);
    return;
  }
  // Runs backwards because erasing shifts the later indices. One-shots are left playing.
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].main) RemoveVoice(i);
  // StartVoice reads clock_ directly, so it must be up to date here.
  FoldClock();
  paused_ = false;
  StartVoice(clip.shared(), clip.name(), 1.0f, true);
}

// Ends one-shots too, and forgets an offset set for the next Play.
void AudioSource::Stop() {
  RemoveAllVoices();
  FoldClock();
  paused_ = false;
  startOffset_ = 0.0;
}

void AudioSource::Pause() {
  if (paused_) return;
  FoldClock();
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  FoldClock();
  paused_ = false;
}

// Leaves paused_ alone, so a one-shot started on a paused source waits with it.
void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  FoldClock();
  StartVoice(oneShot.shared(), oneShot.name(), volumeScale, false);
}

void AudioSource::StartVoice(const std::shared_ptr<const AudioClip>& c, const std::string& name, float scale,
                             bool main) {
  Voice v;
  v.clip = c;
  v.volumeScale = scale;
  v.main = main;
  // At clock 10 an offset of 3 gives start 7, so the sound begins 3 seconds in. The offset serves
  // one Play and is then cleared.
  v.start = clock_ - (main ? startOffset_ : 0.0);
  if (main) startOffset_ = 0.0;
  voices_.push_back(std::move(v));
  RecordStart(name.empty() ? c->name : name, scale, main);
}

// The recorded volume is the plain product, without the clamping StateFor does. Mute, loop and
// listener volume are added only when they differ from the usual.
void AudioSource::RecordStart(const std::string& name, float scale, bool main) {
  Runtime* engine = Runtime::Current();
  if (!engine) return;
  EventParams params{{"volume", volume * scale}};
  if (mute) params.Set("mute", true);
  if (main && loop) params.Set("loop", true);
  float listenerVolume = std::clamp(AudioListener::volume, 0.0f, 1.0f);
  if (listenerVolume != 1.0f) params.Set("listenerVolume", listenerVolume);
  engine->events().Record("sound", name, std::move(params));
}

void AudioSource::RemoveVoice(size_t index) {
  // The output is stopped before the erase, which would lose the id.
  if (voices_[index].id && system_) system_->backend().StopVoice(voices_[index].id);
  voices_.erase(voices_.begin() + static_cast<long>(index));
}

void AudioSource::RemoveAllVoices() {
  for (size_t i = voices_.size(); i-- > 0;) RemoveVoice(i);
}

VoiceState AudioSource::StateFor(const Voice& v) const {
  VoiceState s;
  // Only the source's volume is capped at 1: volume 0.5 with a one-shot scale of 3 gives 1.5.
  // Muting changes the gain alone, so the clock runs on.
  s.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, v.volumeScale);
  s.pitch = pitch;
  s.paused = paused_ || AudioListener::pause();
  s.loop = Loops(v);
  // There is no partial blend: from 0.5 up the voice is fully 3D, below it not at all.
  s.spatial = spatialBlend >= 0.5f;
  s.position = transform().position();
  return s;
}

void AudioSource::OnEnable() {
  Register();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Stop comes before Unregister because RemoveVoice reaches the output through system_.
  Stop();
  Unregister();
}

void AudioSource::OnDestroy() {
  Stop();
  Unregister();
}

void AudioSource::Register() {
  if (system_) return;
  // Without a current system the source stays unregistered, yet its clock still reports what is
  // playing.
  if (AudioSystem* system = AudioSystem::Current()) system->Add(*this);
}

void AudioSource::Unregister() {
  if (system_) system_->Remove(*this);
}

}  // namespace fc
