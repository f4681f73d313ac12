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

// The follow camera of the water-cannon mode on a fire engine, on the main camera object. Enabled by the
// camera manager; on its first frame it stands behind the vehicle and makes a target point under the
// nozzle, which it then follows: its yaw eases toward the target's, it keeps its height above it and
// looks at it from a fixed horizontal distance.
class GunCamera final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<GunCamera>& r);

  // Target offset in the nozzle's axes for the helicopter, and one per fire engine by vehicle index.
  glm::vec3 helicopterPosition{0.0f, -1.0f, 2.0f};
  std::vector<glm::vec3> positionList;

  void OnFirstFrame();
  void OnAfterFrame();

  // Where a follow camera stands behind the vehicle when its mode starts: the vehicle's local point
  // (0, 4.5, -12).
  static glm::vec3 StartPosition(const fc::Transform& vehicle);
  // One frame of the follow shared by the cannon's and the ladder's cameras (dt in game seconds).
  static void Follow(fc::Transform& camera, const fc::Transform& target, float distance, float height,
                     float rotationDamping, float heightDamping, float dt);

 private:
  fc::Ref<fc::Transform> goTransform;
  fc::Ref<fc::Transform> target;
  float distance = 10.0f;
  float height = 5.0f;
  float rotationDamping = 3.0f;
  float heightDamping = 0.0f;
};

}  // namespace game
