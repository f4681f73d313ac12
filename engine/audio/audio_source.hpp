#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;
class AudioSystem;

// Plays clips from its object: one main clip (Play, Stop, Pause, UnPause; looping or once) and any
// number of one-shots laid over it. Playback runs on real time, so the game's pause time scale never
// slows a sound; a clip that does not loop ends by itself once its length has passed, scaled by pitch.
//
// Every start (Play, PlayOneShot) is recorded in the engine's event log as a "sound" event named after
// the clip, with the volume asked for ({"volume": volume × scale}). Muted sources still start and run
// on, silent: they are recorded with "mute": true, because unmuting later makes them heard mid-way.
// Looping starts carry "loop": true and a listener volume other than 1 comes as "listenerVolume".
// Unmuting is not recorded.
//
// A disabled source, or one on an inactive object, plays nothing; disabling stops it.
class AudioSource final : public Component {
 public:
  static void Reflect(Reflector<AudioSource>& r);

  AudioSource() = default;
  ~AudioSource() override;

  Asset<AudioClip> clip;
  // 0..1, times the listener volume.
  float volume = 1.0f;
  // Playback speed: 2 plays twice as fast and an octave higher; 0 holds the sound, silent.
  float pitch = 1.0f;
  // Read while the clip plays: switched off, the clip ends at the end of its current round.
  bool loop = false;
  // Silences the source without stopping it: time goes on and it still counts as playing.
  bool mute = false;
  // Play `clip` each time the source is enabled.
  bool playOnAwake = true;
  // 0: heard the same wherever the listener is; 1: placed at the object in 3D (halfway counts as 3D).
  float spatialBlend = 0.0f;

  // Starts `clip` from the beginning (or from the time set while stopped), ending what played before.
  // On a paused source still holding that clip, goes on from where it was held.
  void Play();
  // Ends the main clip and every one-shot.
  void Stop();
  // Holds the main clip and the one-shots where they are; isPlaying() reads false until UnPause.
  void Pause();
  void UnPause();
  // Plays `oneShot` once over whatever the source plays, at volume × volumeScale. It ends on its own
  // and is not affected by Play or by a later change of `clip`; Stop ends it.
  void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1.0f);

  // True while the main clip or a one-shot sounds (muted counts; paused does not).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main clip; for a loop, within the current round. 0 when stopped.
  float time() const;
  // Moves the main clip to that point; while stopped, the next Play starts there.
  void SetTime(float seconds);

  void OnEnable();
  void OnDisable();
  void OnDestroy();

 private:
  friend class AudioSystem;
  friend class AudioListener;

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
    // The source clock's reading when the voice was at the clip's start.
    double start = 0.0;
    bool main = false;
    VoiceId id = 0;
  };

  // Seconds of playback the source has run (real time times pitch, not counting pauses).
  double Clock() const;
  // Moves the clock's base to now, so that a change of pitch or of pause counts from here on.
  void FoldClock();
  bool Ended(const Voice& v) const;
  // Only the main clip loops, and it follows `loop` as it changes.
  bool Loops(const Voice& v) const { return v.main && loop; }
  Voice* MainVoice();
  double Position(const Voice& v) const { return Clock() - v.start; }
  void StartVoice(const std::shared_ptr<const AudioClip>& c, const std::string& name, float scale, bool main);
  void RecordStart(const std::string& name, float scale, bool main);
  void RemoveVoice(size_t index);
  void RemoveAllVoices();
  VoiceState StateFor(const Voice& v) const;
  void Register();
  void Unregister();

  std::vector<Voice> voices_;
  bool paused_ = false;
  double clock_ = 0.0;
  double clockRealTime_ = 0.0;
  // Where the next Play starts, set by SetTime while stopped.
  double startOffset_ = 0.0;
  AudioSystem* system_ = nullptr;
  size_t systemIndex_ = 0;
};

}  // namespace fc
