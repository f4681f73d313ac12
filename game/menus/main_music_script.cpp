/*
 * Keeps a single music player alive across scene loads by giving it a fixed name and exempting it
 * from unloading. OnFirstFrame decides whether this player stays; one that stays then listens for
 * scene loads until OnSceneLoaded ends it or OnDestroy detaches it.
 */
#include "game/menus/main_music_script.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_game_saver.hpp"

namespace game {

void MainMusicScript::OnFirstFrame() {
  fc::Engine& engine = *fc::Engine::Current();
  // Leaving here, before the subscription, keeps listener_ at 0, so OnDestroy has nothing to
  // remove.
  if (fc::GameObject* running = engine.Find(kPlayerName); running && running != &gameObject()) {
    engine.Destroy(&gameObject());
    return;
  }
  fc::Ref<MainMusicScript> self = this;
  listener_ = engine.AddSceneLoadedListener([self](fc::Scene& scene) {
    if (self) self->OnSceneLoaded(scene);
  });
  if (auto* source = gameObject().GetComponent<fc::AudioSource>()) {
    // A setting of 7 gives a volume of 0.7.
    source->volume = MyGameSaver::CMusic() * 0.1f;
    source->clip = mainMenuAudioClip;
    source->Play();
  }
  gameObject().name = kPlayerName;
  engine.DontDestroyOnLoad(&gameObject());
}

void MainMusicScript::OnSceneLoaded(fc::Scene& scene) {
  // The W counts anywhere in the name, so a menu scene with a capital W in its name would end the
  // music too.
  fc::Engine& engine = *fc::Engine::Current();
  // World scenes are the ones named with a capital W ("W0", "WorldCity"): the menu music ends there.
  if (scene.name().find('W') != std::string::npos) {
    engine.RemoveSceneLoadedListener(listener_);
    listener_ = 0;
    engine.Destroy(&gameObject());
    return;
  }
  if (auto* source = gameObject().GetComponent<fc::AudioSource>()) {
    source->clip = mainMenuAudioClip;
    // Starting only a silent source lets a running track continue across the load.
    if (!source->isPlaying()) source->Play();
  }
}

void MainMusicScript::OnDestroy() {
  if (listener_ != 0)
    if (fc::Engine* engine = fc::Engine::Current()) engine->RemoveSceneLoadedListener(listener_);
  listener_ = 0;
}

void MainMusicScript::RefreshVolume() {
  // Changes the volume alone, so the track plays on while the setting is adjusted.
  if (auto* source = gameObject().GetComponent<fc::AudioSource>())
    source->volume = MyGameSaver::CMusic() * 0.1f;
}

void MainMusicScript::Reflect(fc::Reflector<MainMusicScript>& r) {
  r.Field("mainMenuAudioClip", &MainMusicScript::mainMenuAudioClip)
      .Op("RefreshVolume", &MainMusicScript::RefreshVolume);
}

}  // namespace game
