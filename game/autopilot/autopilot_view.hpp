#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.hpp"

namespace fc {
class Engine;
class GameObject;
class Transform;
}  // namespace fc

namespace game {

class FireScript;
class MissionScript;
class MyGUIManager;

// What a player at the screen can tell about the running mission, and nothing more: where the vehicle
// is and how it moves, which panels and controls are on screen, what the HUD reads, where the traffic
// and the water are, and what the mission's own data says (the site, its fires, ladder points,
// civilians, doors and drop-off point). It only reads; it never changes the game.
class AutopilotView {
 public:
  explicit AutopilotView(fc::Engine& engine) : engine_(engine) {}

  fc::Engine& engine() const { return engine_; }

  fc::GameObject* vehicle() const;
  bool helicopter() const;
  glm::vec3 vehiclePosition() const;
  // The vehicle's forward direction, flattened onto the ground and of length 1.
  glm::vec2 vehicleHeading() const;
  glm::vec3 vehicleVelocity() const;
  // Speed along the vehicle's own forward direction, m/s (negative backwards).
  float forwardSpeed() const;

  MissionScript* mission() const;
  glm::vec3 site() const;
  // Half the side of the destination point's volume on the ground (the marker shows it), metres.
  float arrivalHalfSize() const;

  MyGUIManager* hud() const;
  static bool Shown(const fc::Ref<fc::GameObject>& panel);
  // Whether any on-screen control of that name (axis or button) is on screen and takes touches.
  bool ControlLive(const std::string& name) const;
  // The countdown as the HUD shows it, in seconds; -1 when it shows nothing readable.
  int SecondsLeft() const;
  // The water meter in percent (below 0 after the shot that emptied the tank); kUnreadable when it shows
  // no number.
  static constexpr int kUnreadable = -1000;
  int WaterPercent() const;

  // The firefighter, once the mission has sent him in.
  fc::GameObject* firefighter() const;

  struct Car {
    glm::vec2 position;
    glm::vec2 heading;
  };
  std::vector<Car> traffic() const;

  struct Drop {
    fc::Ref<fc::GameObject> object;
    glm::vec3 position;
    glm::vec3 velocity;
  };
  // The water in flight.
  std::vector<Drop> water() const;

  // Burning: its flames still show.
  static bool Burning(const FireScript& fire);
  // The middle of a fire's hit volume.
  static glm::vec3 FireCentre(const FireScript& fire);
  // The size of a fire's hit volume along its largest side.
  static float FireSize(const FireScript& fire);

 private:
  fc::Engine& engine_;
};

}  // namespace game
