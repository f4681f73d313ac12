#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class GameObject;
}  // namespace fc

namespace game {

// The world select: one button per world, each loading its world through the level loader. A world
// whose scene is not in this build shows its button locked (not interactable, with its lock sign) rather
// than leaving the player under a loading screen that never lifts; a scene that arrives later (the web
// page fetches the city after the start) opens its button then.
class SelectLevelScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<SelectLevelScript>& r);

  static constexpr const char* kVillage = "W0";
  static constexpr const char* kCity = "WorldCity";

  fc::Ref<fc::Button> btnVillage;
  fc::Ref<fc::Button> btnCity;

  void OnFirstFrame();
  void OnFrame();

  // Loads the world if its scene exists; false (and nothing loaded) otherwise.
  static bool SelectWorld(const std::string& scene);

 private:
  bool cityPending_ = false;
};

}  // namespace game
