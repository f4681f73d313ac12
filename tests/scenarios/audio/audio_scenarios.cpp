// Runs one audio scenario script: `audio_scenarios FILE`. The scripts play generated clips through the
// audio system on its null output, and check what a player would hear in the event log.
#include <iostream>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/one_shot_sound.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/routine.hpp"

namespace fc {
namespace {

// Stands in for the game's sound calls: the star sequence's coins on real time, and the pause's mute.
class Jukebox : public Component {
 public:
  static void Reflect(Reflector<Jukebox>& r) {
    r.Field("coin", &Jukebox::coin)
        .Field("muted", &Jukebox::mutedCount_)
        .Op("Coins", &Jukebox::Coins)
        .Op("Mute", &Jukebox::Mute)
        .Op("Unmute", &Jukebox::Unmute);
  }

  void Coins(int count) { StartRoutine(PlayCoins(count)); }
  void Mute() {
    muted_ = AudioSystem::MutePlaying();
    mutedCount_ = static_cast<int>(muted_.size());
  }
  void Unmute() { AudioSystem::Unmute(muted_); }

  Asset<AudioClip> coin;

 private:
  Routine PlayCoins(int count) {
    for (int i = 0; i < count; ++i) {
      PlayOneShotSound(coin);
      co_await RealSeconds{0.5};
    }
  }

  std::vector<Ref<AudioSource>> muted_;
  int mutedCount_ = 0;
};

}  // namespace
}  // namespace fc

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: audio_scenarios FILE\n";
    return 2;
  }
  fc::SetInfoLogging(false);
  fc::ScenarioOptions options;
  options.assetsDir = AUDIO_SCENARIO_ASSETS;
  options.startScene = "AudioStart";
  options.configure = [](fc::Engine& engine) {
    fc::TypeRegistry::Instance().Register<fc::Jukebox>("Jukebox");
    engine.resources().AddClip(fc::AudioClip::Tone("siren", 2.0f, 900.0f));
    engine.resources().AddClip(fc::AudioClip::Tone("news", 1.5f, 150.0f));
    engine.resources().AddClip(fc::AudioClip::Tone("coin", 0.3f, 1300.0f));
    fc::AudioSystem::Install(engine);
  };
  return fc::RunScenario(argv[1], options);
}
