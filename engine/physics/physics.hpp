#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/layers.hpp"
#include "engine/scene/object.hpp"

namespace fc {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;  // the collider's object
  Ref<Rigidbody> rigidbody;    // the body the collider moves with, if any
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// Queries and settings of the running engine's physics, for game code.
class Physics {
 public:
  static constexpr std::uint32_t kDefaultRaycastLayers = Layers::kDefaultRaycastMask;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray within maxDistance on the masked layers; trigger volumes count.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance = kInfinity,
                                            std::uint32_t layerMask = kDefaultRaycastLayers);

  static glm::vec3 gravity();
  static void SetGravity(glm::vec3 gravity);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
};

}  // namespace fc
