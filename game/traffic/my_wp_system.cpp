/*
 * Lists an object's children as path waypoints, in child order, when the component is created, and
 * answers position queries by index.
 */
#include "game/traffic/my_wp_system.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"

namespace game {

void MyWPSystem::Reflect(fc::Reflector<MyWPSystem>& r) {
  r.Field("goTransform", &MyWPSystem::goTransform)
      .Field("wpPointList", &MyWPSystem::wpPointList)
      .Op("GetWPCount", &MyWPSystem::GetWPCount)
      .Op("GetWPoint", &MyWPSystem::GetWPoint);
}

void MyWPSystem::OnCreate() {
  goTransform = &transform();
  wpPointList.clear();
  for (fc::Transform* child : transform().children()) wpPointList.emplace_back(child);
}

glm::vec3 MyWPSystem::GetWPoint(int index) const {
  // A bad index or an empty entry gives the path object's own position: with 5 waypoints, -1 and 5
  // both do.
  if (index < 0 || index >= GetWPCount() || !wpPointList[static_cast<size_t>(index)])
    return transform().position();
  return wpPointList[static_cast<size_t>(index)]->position();
}

}  // namespace game
