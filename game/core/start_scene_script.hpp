#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The start scene's only logic: start the ad services on Android, the tracking-consent step elsewhere,
// then move on to the menu behind the loading overlay.
class StartSceneScript : public fc::Component {
 public:
  static void Reflect(fc::Reflector<StartSceneScript>& r);

  static constexpr const char* kMenuScene = "MainMenuScene";

  void OnFirstFrame();
};

}  // namespace game
