/*
 * Takes a snapshot of the scene as flat outlines in x and z. Read first walks the colliders, drops
 * those that LeftOut rejects and turns the rest into solids with a height span, then walks the
 * mesh renderers for thin, wide surfaces near height zero and keeps them as roads. Boxes go
 * through BoxCorners and ConvexHull, round shapes through Octagon, so a solid ends up as a convex
 * outline whichever way it came. Nothing is updated afterwards: a change in the scene shows only
 * in a new Read.
 */
#include "game/autopilot/world_footprints.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/missions/door_script.hpp"
#include "game/traffic/car_ai_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

namespace {

// A road is a thin flat surface at ground level, large enough to drive on.
constexpr float kRoadThickness = 0.06f;
constexpr float kRoadHeight = 0.1f;
constexpr float kRoadSide = 2.5f;

// Builds the hull as two chains over the sorted points: left to right along the lower side, then
// back along the upper one. A corner that turns right or lies on a straight line is popped, so the
// outline runs counter-clockwise in (x, z) with no needless points.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end(),
                           [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-4f; }),
               points.end());
  // One or two points enclose nothing and come back as they are, so a caller can get fewer than
  // three corners.
  if (points.size() < 3) return points;
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The limit t stops the way back from popping corners of the finished lower chain.
  for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The way back ends on the point the hull began with, so the last entry is a repeat and is
  // dropped.
  hull.resize(k - 1);
  return hull;
}

// The eight corners of a box in its object's space, taken to the world.
void BoxCorners(const fc::Transform& t, glm::vec3 center, glm::vec3 size, std::vector<glm::vec3>& out) {
  const glm::mat4& m = t.localToWorldMatrix();
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the sides: i = 5 (binary 101) gives +x, -y, +z.
    glm::vec3 corner = center + 0.5f * size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    out.push_back(glm::vec3(m * glm::vec4(corner, 1.0f)));
  }
}

// A round shape seen from above: an octagon around its centre.
std::vector<glm::vec2> Octagon(glm::vec2 c, float r) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    // 1.0824 is 1 / cos(22.5 degrees), which puts the middle of each side, not the corners, on the
    // circle. The octagon therefore covers the whole round shape: for r = 1 the corners lie at
    // 1.0824 and the sides at 1.0.
    out.push_back(c + r * 1.0824f * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

// A shape that moves: the firefighter, the water, loose things such as a broken door's pieces, and the
// vehicles (the player's and the traffic's) unless vehicles are asked for. The pieces of a door lie in
// its doorway, where a walker kicks them aside: counted as solid they would close the way through.
bool LeftOut(const fc::Collider& collider, WorldFootprints::Vehicles vehicles) {
  if (collider.IsCharacter()) return true;
  if (!collider.attachedRigidbody()) return false;
  if (vehicles == WorldFootprints::Vehicles::Leave) return true;
  const fc::GameObject& go = collider.gameObject();
  return !go.GetComponentInParent<PlayerCar>() && !go.GetComponentInParent<CarAIScript>();
}

}  // namespace

WorldFootprints WorldFootprints::Read(fc::Engine& engine, Vehicles vehicles) {
  WorldFootprints world;
  for (fc::Collider* collider : engine.FindObjectsOfType<fc::Collider>()) {
    if (!collider->enabled() || collider->isTrigger || LeftOut(*collider, vehicles)) continue;
    fc::GameObject& go = collider->gameObject();
    const fc::Transform& t = go.transform();
    Shape shape;
    std::vector<glm::vec3> corners;
    if (auto* box = dynamic_cast<fc::BoxCollider*>(collider)) {
      BoxCorners(t, box->center, box->size, corners);
    } else if (auto* sphere = dynamic_cast<fc::SphereCollider*>(collider)) {
      glm::vec3 s = t.lossyScale();
      // The largest axis scale sets the radius, so the ball stays round: radius 0.5 under a scale
      // of (1, 2, 1) gives 1.0.
      const float r = sphere->radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
      glm::vec3 c = glm::vec3(t.localToWorldMatrix() * glm::vec4(sphere->center, 1.0f));
      shape.outline = Octagon({c.x, c.z}, r);
      shape.bottom = c.y - r;
      shape.top = c.y + r;
    } else if (auto* capsule = dynamic_cast<fc::CapsuleCollider*>(collider)) {
      glm::vec3 s = t.lossyScale();
      const float r = capsule->radius * std::max(std::fabs(s.x), std::fabs(s.z));
      // A capsule is never lower than its two round ends together: with r = 0.5, a scaled height
      // of 0.6 counts as 1.0.
      const float h = std::max(capsule->height * std::fabs(s.y), 2.0f * r);
      glm::vec3 c = glm::vec3(t.localToWorldMatrix() * glm::vec4(capsule->center, 1.0f));
      shape.outline = Octagon({c.x, c.z}, r);
      shape.bottom = c.y - h * 0.5f;
      shape.top = c.y + h * 0.5f;
    } else {
      // Any other shape counts by its object's own unit box.
      BoxCorners(t, glm::vec3(0.0f), glm::vec3(1.0f), corners);
    }
    if (!corners.empty()) {
      std::vector<glm::vec2> flat;
      // The span starts from a real corner; starting from the default 0 would stretch a shape high
      // above the ground down to it.
      shape.bottom = corners[0].y;
      shape.top = corners[0].y;
      for (glm::vec3 c : corners) {
        flat.push_back({c.x, c.z});
        shape.bottom = std::min(shape.bottom, c.y);
        shape.top = std::max(shape.top, c.y);
      }
      shape.outline = ConvexHull(std::move(flat));
    }
    shape.door = go.GetComponentInParent<DoorScript>() != nullptr;
    shape.object = &go;
    world.solids_.push_back(std::move(shape));
  }

  bool anyRoad = false;
  for (fc::MeshRenderer* renderer : engine.FindObjectsOfType<fc::MeshRenderer>()) {
    if (renderer->mesh != "Box" && renderer->mesh != "Plane") continue;
    const fc::GameObject& go = renderer->gameObject();
    if (go.GetComponent<fc::Collider>()) continue;
    const fc::Transform& t = go.transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::vec3 at = t.position();
    // A box is as thick as its y scale, while a plane has no thickness whatever its scale says.
    const float thickness = renderer->mesh == "Box" ? scale.y : 0.0f;
    if (thickness > kRoadThickness || std::fabs(at.y) > kRoadHeight) continue;
    if (scale.x < kRoadSide || scale.z < kRoadSide) continue;
    std::vector<glm::vec3> corners;
    const float planeSide = renderer->mesh == "Plane" ? 10.0f : 1.0f;
    BoxCorners(t, glm::vec3(0.0f), glm::vec3(planeSide, 0.0f, planeSide), corners);
    std::vector<glm::vec2> flat;
    for (glm::vec3 c : corners) {
      flat.push_back({c.x, c.z});
      // The first corner sets both limits, so the world's origin is not drawn into the box.
      // Without any road both limits stay at zero.
      world.roadsMin_ = anyRoad ? glm::min(world.roadsMin_, flat.back()) : flat.back();
      world.roadsMax_ = anyRoad ? glm::max(world.roadsMax_, flat.back()) : flat.back();
      anyRoad = true;
    }
    world.roads_.push_back(ConvexHull(std::move(flat)));
  }
  return world;
}

}  // namespace game
