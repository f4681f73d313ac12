#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/runtime/engine_system.hpp"
#include "engine/scene/object.hpp"

namespace fc {

class Runtime;
class AudioSource;
class AudioListener;

// Carries the audio sources' playback to a backend: each frame, after the timed calls, it starts the
// voices sources began, sends volume, pitch, pause and 3D position, stops what ended and places the
// listener. The sources keep their own real-time state, so an engine without this system still plays
// correctly in the logic (and in the event log); only the output is missing.
//
// Every engine installs one among its standard systems when it starts. It is never added on demand,
// because the first sound is often started from inside another system's step (a button click, a tween
// end), where adding a system would change the list being stepped.
class AudioSystem final : public EngineSystem {
 public:
  AudioSystem(Runtime& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // Moves playback to another output (a test's loopback device, a device that came back).
  void ReplaceBackend(std::unique_ptr<AudioBackend> backend);

  // The engine's audio system, installed if there is none (the engine installs one at start): with
  // `backend` when given, replacing the output of an installed one; otherwise the
  // null backend when headless, the default sound device when not, and the null backend with one line
  // ("audio: no output device, continuing without sound") when no device opens.
  static AudioSystem& Install(Runtime& engine, std::unique_ptr<AudioBackend> backend = nullptr);
  // The running engine's audio system, or nullptr.
  static AudioSystem* Current();

  AudioBackend& backend() { return *backend_; }

  // Mutes every enabled source that is playing at this moment and returns them, so that Unmute can give
  // back exactly those (the game's pause).
  static std::vector<Ref<AudioSource>> MutePlaying();
  // Unmutes the sources of a MutePlaying that still exist.
  static void Unmute(const std::vector<Ref<AudioSource>>& sources);

  // Enabled sources, in no particular order.
  const std::vector<AudioSource*>& sources() const { return sources_; }
  AudioListener* activeListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  void OnAnimate() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);
  void Sync(AudioSource& source);

  Runtime& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
};

}  // namespace fc
