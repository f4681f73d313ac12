/*
 * Answers game code's ray casts and physics settings through the running PhysicsSystem. Queries
 * merely look the system up and report no hits or a default when there is none, whereas the
 * setters add it. World hits carry a numeric key, which is turned back into the collider, its
 * object and its body before game code sees them.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace fc {

namespace {

// Bullet needs an end point; an endless ray stops well beyond any world the game builds.
constexpr float kLongestRay = 100000.0f;

// Fails, leaving out untouched, when the key no longer leads to a collider.
bool ToHit(const PhysicsSystem& p, const fc::RayHit& in, RaycastHit& out) {
  Collider* c = p.ColliderFor(in.userData);
  if (!c) return false;
  out.collider = c;
  out.gameObject = &c->gameObject();
  out.rigidbody = c->attachedRigidbody();
  out.point = in.point;
  out.normal = in.normal;
  out.distance = in.distance;
  return true;
}

}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
  PhysicsSystem* p = PhysicsSystem::Find();
  if (!p) return false;
  // An infinite maxDistance becomes 100000 here, while 50 stays 50.
  auto found = p->world().Raycast(origin, direction, std::min(maxDistance, kLongestRay), layerMask);
  return found && ToHit(*p, *found, hit);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  PhysicsSystem* p = PhysicsSystem::Find();
  if (!p) return hits;
  for (const fc::RayHit& h :
       p->world().RaycastAll(origin, direction, std::min(maxDistance, kLongestRay), layerMask)) {
    RaycastHit out;
    // Keeps the world's order and drops hits whose collider is gone.
    if (ToHit(*p, h, out)) hits.push_back(out);
  }
  return hits;
}

glm::vec3 Physics::gravity() {
  PhysicsSystem* p = PhysicsSystem::Find();
  return p ? p->world().gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(glm::vec3 g) {
  PhysicsSystem::Require().world().SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The flag flips: ignore = true passes false, so the two layers stop colliding.
  PhysicsSystem::Require().world().SetLayerCollision(a, b, !ignore);
}

}  // namespace fc
