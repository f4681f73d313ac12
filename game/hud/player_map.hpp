#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// The vehicle's marker on the maps: it follows the vehicle and turns with its heading only. Its first
// child is the marker graphic that SetScale sizes. Made by the world bootstrap at scene start; without
// a vehicle it switches itself off.
class PlayerMap final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<PlayerMap>& r);

  void OnFirstFrame();
  void OnFrame();

  // The marker graphic's local scale (s, s, s).
  void SetScale(float size);

  // The heading of a transform about the vertical axis, in degrees (0 along +Z, 90 along +X).
  static float Heading(const fc::Transform& t);

 private:
  fc::Ref<fc::Transform> myTransform;
  fc::Ref<fc::Transform> playerTransform;
  // The last rotation applied, in degrees.
  glm::vec3 a{0.0f};
};

}  // namespace game
