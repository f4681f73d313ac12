#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/resources.hpp"

namespace fc {
template <class T>
class Reflector;
class Scene;
}  // namespace fc

namespace game {

// The menu music: the first menu scene's player renames itself "mainMusic1" and lives on through menu
// scene loads without a restart, until a world scene is loaded; a later menu scene's player that finds
// one running removes itself. Needs an audio source on its object that does not play on its own.
class MainMusicScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MainMusicScript>& r);

  static constexpr const char* kPlayerName = "mainMusic1";

  fc::Asset<fc::AudioClip> mainMenuAudioClip;

  void OnFirstFrame();
  void OnDestroy();

  // The volume from the saved music setting, in tenths.
  void RefreshVolume();

 private:
  void OnSceneLoaded(fc::Scene& scene);

  int listener_ = 0;
};

}  // namespace game
