#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/resources.hpp"
#include "support/engine_fixture.hpp"

namespace fc::test {

// A headless engine with a few generated clips in its resources. The listener's volume and pause are
// process-wide, so each test starts and ends with them at rest.
class AudioTest : public EngineTest {
 protected:
  AudioTest() {
    AudioListener::volume = 1.0f;
    AudioListener::SetPause(false);
    engine.resources().AddClip(AudioClip::Tone("beep", 0.5f, 440.0f));
    engine.resources().AddClip(AudioClip::Tone("click", 0.1f, 1000.0f));
    engine.resources().AddClip(AudioClip::Tone("hum", 1.0f, 110.0f));
  }
  ~AudioTest() override {
    AudioListener::volume = 1.0f;
    AudioListener::SetPause(false);
  }

  Asset<AudioClip> Clip(const std::string& name) { return engine.resources().GetClip(name); }

  AudioSource* MakeSource(const std::string& clipName, bool looping = false) {
    GameObject* go = engine.CreateObject("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = Clip(clipName);
    source->loop = looping;
    return source;
  }

  std::vector<LoggedEvent> Sounds() {
    std::vector<LoggedEvent> sounds;
    for (const LoggedEvent& e : engine.events().events())
      if (e.kind == "sound") sounds.push_back(e);
    return sounds;
  }
};

}  // namespace fc::test
