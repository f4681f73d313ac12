#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// Marks where the player's vehicle starts in a world scene: its object's position and rotation.
class StartPointScript : public fc::Component {
 public:
  static void Reflect(fc::Reflector<StartPointScript>& r);

  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  // The scene's start point. A scene without one gives the world origin, facing +Z.
  static Pose GetStartPoint();
};

}  // namespace game
