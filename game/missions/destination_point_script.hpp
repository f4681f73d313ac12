#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
struct Contact;
}  // namespace fc

namespace game {

// Where the drive of a mission ends. Created by the mission start at the site; the player's vehicle
// driving into its trigger volume switches to the ladder, the water cannon or the on-foot phase.
class DestinationPointScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<DestinationPointScript>& r);

  // The map marker shows within this distance of the vehicle.
  static constexpr float kMarkerDistance = 75.0f;

  void OnFirstFrame();
  void OnFrame();
  void OnTriggerEnter(const fc::Contact& contact);

 private:
  bool activePoint = false;
  fc::Ref<fc::GameObject> mapTargetDP;
  fc::Ref<fc::GameObject> dpMarker;
  fc::Ref<fc::GameObject> playerTransform;
  glm::vec3 dpPosition{0.0f};
  float distance = 0.0f;
  bool showMarker = false;
};

}  // namespace game
