#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// A closed path for traffic: its waypoints are the direct children of its object, in child order, and
// after the last one comes the first. Positions are read live from the waypoint objects.
class MyWPSystem final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MyWPSystem>& r);

  void OnCreate();

  int GetWPCount() const { return static_cast<int>(wpPointList.size()); }
  // The world position of waypoint `index`; the path's own position for an index it does not have.
  glm::vec3 GetWPoint(int index) const;

 private:
  fc::Ref<fc::Transform> goTransform;
  // Collected once, when the path is created.
  std::vector<fc::Ref<fc::Transform>> wpPointList;
};

}  // namespace game
