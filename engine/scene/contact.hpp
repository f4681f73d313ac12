#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.hpp"

namespace fc {

class Component;
class GameObject;

// What a collision or a trigger overlap tells the components of one of the two objects involved.
struct Contact {
  Ref<Component> ownCollider;
  Ref<Component> otherCollider;
  Ref<GameObject> otherObject;
  std::vector<glm::vec3> points;
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
  float relativeSpeed = 0.0f;
};

}  // namespace fc
