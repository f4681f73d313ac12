#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.hpp"
#include "game/autopilot/route.hpp"
#include "game/autopilot/water_aim.hpp"
#include "game/autopilot/world_footprints.hpp"

namespace fc {
class GameObject;
class Transform;
}  // namespace fc

namespace game {

class AutopilotHands;
class AutopilotView;
class FireScript;
class NavigationGrid;

// The autopilot on foot: it walks the firefighter with the on-screen stick along a way laid around the
// walls, turns and looks with the look pad, breaks a door that stands in the way with the axe, puts out
// each fire in the house with the hose, takes each civilian and carries him to the drop-off point, the
// nearest job first. It works the walk stick, the look pad and the tool and take buttons only.
class FootPilot {
 public:
  FootPilot();
  ~FootPilot();

  void Walk(AutopilotView& view, AutopilotHands& hands, float dt);
  const std::string& blocked() const { return blocked_; }

  // How close to a fire the firefighter stands to spray it, metres.
  static constexpr float kSprayDistance = 2.6f;
  // How close to a civilian he stands to take him (the reach is 2.5).
  static constexpr float kTakeDistance = 1.4f;

 private:
  enum class Job { None, Fire, Civilian, DropOff };

  void ChooseJob(AutopilotView& view);
  bool Plan(AutopilotView& view, glm::vec2 goal, float radius);
  bool Plan(AutopilotView& view, glm::vec2 goal, float radius, WorldFootprints::Vehicles vehicles);
  // The door that the way ahead runs into within `ahead` metres, if one still stands there.
  fc::GameObject* DoorAhead(glm::vec2 position, float ahead) const;
  // Turns the view toward a point; true once it looks there within `tolerance` radians.
  bool Look(AutopilotView& view, AutopilotHands& hands, glm::vec3 at, float tolerance, float dt);
  void Stand(AutopilotView& view, AutopilotHands& hands);
  // Walks along the way; false when the way is done.
  bool Follow(AutopilotView& view, AutopilotHands& hands, float dt);
  // With the tool wanted in hand (a press of its button switches); true once it is there.
  bool Hold(AutopilotView& view, AutopilotHands& hands, bool axe, float dt);
  // A fire burning just in front of a door, which the axe's blows strike instead of the door.
  FireScript* FireBefore(AutopilotView& view, const fc::GameObject& door) const;
  void BreakDoor(AutopilotView& view, AutopilotHands& hands, fc::GameObject& door, float dt);
  void Spray(AutopilotView& view, AutopilotHands& hands, FireScript& fire, float dt);
  void Take(AutopilotView& view, AutopilotHands& hands, fc::GameObject& civilian, float dt);

  std::string blocked_;
  float clock_ = 0.0f;
  Job job_ = Job::None;
  fc::Ref<fc::GameObject> target_;
  fc::Ref<fc::GameObject> door_;
  std::unique_ptr<NavigationGrid> grid_;
  // The doors the grid knows, as the cells they cover.
  struct Door {
    fc::Ref<fc::GameObject> object;
    std::vector<glm::vec2> outline;
  };
  std::vector<Door> doors_;
  Route route_;
  float progress_ = 0.0f;
  float ground_ = 0.0f;
  WaterAim aim_;
  float switching_ = 0.0f;
  float workingFor_ = 0.0f;
  int lastHealth_ = 0;
  float bestDistance_ = 1e9f;
  float sinceCloser_ = 0.0f;
};

}  // namespace game
