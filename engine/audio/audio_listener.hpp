#pragma once

#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;
class AudioSystem;

// The ears of the scene, on the active camera's object: 3D sounds are heard from its position and
// facing. With several listeners enabled, the one enabled last hears.
class AudioListener final : public Component {
 public:
  static void Reflect(Reflector<AudioListener>& r);

  // Loudness of everything heard, 0..1 (values outside are clamped), for the whole process.
  inline static float volume = 1.0f;

  // Holds every audio source where it is, without changing what they report as playing; new sounds
  // wait too. For the whole process.
  static bool pause() { return paused_; }
  static void SetPause(bool paused);

  void OnEnable();
  void OnDisable();
  ~AudioListener() override;

 private:
  friend class AudioSystem;
  inline static bool paused_ = false;
  AudioSystem* system_ = nullptr;
};

}  // namespace fc
