#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The menu scene's panel switcher. So far it carries only the garage flag that world scenes set before
// they return to the menu; the panels and their buttons come with the main menu itself.
class MainMenuSceneScript : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MainMenuSceneScript>& r);

  // When set, the next start of the menu opens the garage at once; lives for the process.
  static bool showGarageUI;
};

}  // namespace game
