#pragma once

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}  // namespace fc

namespace game {

// Every change of scene: covers the screen with the "CanvasLoading" overlay and loads the scene once the
// overlay has faded in. The overlay fades on real time and the time scale is reset first, so a load
// asked for while the game is paused completes too.
class MyLevelLoader {
 public:
  static void Reflect(fc::Reflector<MyLevelLoader>& r);

  // The overlay's child that fades in.
  static constexpr int kPanelChild = 1;

  static void LoadLevel(const std::string& levelName);
  // A load whose scene data did not build: the overlay goes, the player is told in one line and, unless
  // already there, is taken back to the main menu.
  static void LoadFailed(const std::string& levelName);

  static constexpr const char* kMenuScene = "MainMenuScene";

  // The overlay created by the last LoadLevel, none once its scene is gone.
  static fc::GameObject* loadingOverlay() { return loadingGameObject.get(); }

 private:
  static fc::Ref<fc::GameObject> loadingGameObject;
};

}  // namespace game
