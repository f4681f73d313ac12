#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.hpp"

namespace fc {
class GameObject;
}

namespace game {

class AutopilotView;

// Aiming a stream of water the way a player learns to: the first drops show how fast the water leaves
// the nozzle, a throw is worked out from that with gravity and the air's drag, and every drop that
// falls short or long, left or right of the target nudges the next aim. Used by the cannon and the hose.
class WaterAim {
 public:
  // Directions are a heading (radians, clockwise from north, +z) and a pitch (radians, up positive).
  struct Direction {
    float yaw = 0.0f;
    float pitch = 0.0f;
  };

  // Follows the drops in flight after a frame: those that have just left the nozzle (thrown with the aim
  // on the target when `aimed`), and where those pass the target.
  void Observe(AutopilotView& view, glm::vec3 nozzle, glm::vec3 target, bool aimed);
  // The direction to throw from `nozzle` so the water comes down through `target`, with the pitch kept
  // within [minPitch, maxPitch]. False when the water cannot get that far; `out` is then the throw that
  // comes nearest.
  bool Solve(glm::vec3 nozzle, glm::vec3 target, float minPitch, float maxPitch, Direction& out) const;
  // A new target: what was learnt about the stream stays, the corrections for the last target go.
  void NewTarget();

  float launchSpeed() const { return launchSpeed_; }
  bool measured() const { return measured_; }
  int dropsSeen() const { return dropsSeen_; }

  static Direction DirectionOf(glm::vec3 v);
  // The height at which a throw at `pitch` passes `distance` metres out, relative to the nozzle.
  float HeightAt(float pitch, float distance) const;
  // How far out a throw at `pitch` comes down through `height` relative to the nozzle.
  float RangeAt(float pitch, float height) const;

 private:
  struct Tracked {
    fc::Ref<fc::GameObject> drop;
    glm::vec3 start;
    glm::vec3 last;
    bool passed = false;
    bool timed = false;
  };

  std::vector<Tracked> tracked_;
  std::vector<fc::Ref<fc::GameObject>> known_;
  float launchSpeed_ = 12.0f;
  bool measured_ = false;
  int dropsSeen_ = 0;
  float pitchBias_ = 0.0f;
  float yawBias_ = 0.0f;
};

}  // namespace game
