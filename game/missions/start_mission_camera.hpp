#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The mission intro's view: the main camera circles the burning site from above until the mission
// starts, when the camera manager switches this off and takes the camera back.
class StartMissionCamera final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<StartMissionCamera>& r);

  // Height above the site and offset along the orbit's radius (negative: behind the pivot).
  float yPosition = 25.0f;
  float zPosition = -25.0f;
  // Downward pitch in degrees.
  float xRotation = 35.0f;
  // Seconds per full turn.
  float rotationTime = 5.0f;

  void OnFirstFrame();

 private:
  fc::Ref<fc::GameObject> pivot;
  fc::Ref<fc::GameObject> arm;
};

}  // namespace game
