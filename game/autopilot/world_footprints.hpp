#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.hpp"

namespace fc {
class Engine;
class GameObject;
}  // namespace fc

namespace game {

// What stands on the ground of a world, as a player sees it: the outline of every solid thing seen from
// above with the heights it spans, and the road surfaces. Trigger volumes, the firefighter, the water and
// loose bodies (a broken door's pieces) are left out, and so are the vehicles unless asked for (a parked
// truck is in a walker's way, not in a driver's plan); breakable doors are marked as such.
class WorldFootprints {
 public:
  struct Shape {
    // Corners seen from above (world x, z), a convex outline.
    std::vector<glm::vec2> outline;
    float bottom = 0.0f;
    float top = 0.0f;
    bool door = false;
    fc::Ref<fc::GameObject> object;
  };

  enum class Vehicles { Leave, Include };

  // Reads every active static collider and road surface of the running scenes, and with `Include` the
  // solid shapes of every vehicle where it stands now.
  static WorldFootprints Read(fc::Engine& engine, Vehicles vehicles = Vehicles::Leave);

  const std::vector<Shape>& solids() const { return solids_; }
  // Flat surfaces lying on the ground: roads, lanes, yards.
  const std::vector<std::vector<glm::vec2>>& roads() const { return roads_; }
  // The smallest box (x, z) that holds every road.
  glm::vec2 roadsMin() const { return roadsMin_; }
  glm::vec2 roadsMax() const { return roadsMax_; }

 private:
  std::vector<Shape> solids_;
  std::vector<std::vector<glm::vec2>> roads_;
  glm::vec2 roadsMin_{0.0f};
  glm::vec2 roadsMax_{0.0f};
};

}  // namespace game
