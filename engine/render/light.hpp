#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

enum class LightType { Directional, Point, Spot };

// A light on its object: directional lights shine along the object's +Z (the brightest one is the sun
// and casts the shadows), point lights all round, spot lights in a cone along +Z (headlights).
class Light final : public Component {
 public:
  static void Reflect(Reflector<Light>& r);

  LightType type = LightType::Directional;
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  // World units, point and spot lights.
  float range = 10.0f;
  // Full cone angle in degrees, spot lights.
  float spotAngle = 30.0f;
  // Directional lights: whether the sun casts shadows (when the quality level allows them).
  bool shadows = true;

  void OnEnable();
  void OnDisable();
};

}  // namespace fc
