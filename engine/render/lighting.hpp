#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace fc {

// A point light, or a spot light when spotAngle > 0 (headlights, the fire's glow).
struct LocalLight {
  glm::vec3 position{0.0f};
  // Direction the spot shines along (world space, need not be normalised).
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;
  // Full cone angle in degrees; 0 makes a point light.
  float spotAngle = 0.0f;
};

// The lights and atmosphere a frame is drawn with.
struct Lighting {
  // Direction the sun's light travels, in world space.
  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.6f));
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 1.0f;
  glm::vec3 ambient{0.35f, 0.38f, 0.45f};
  std::vector<LocalLight> localLights;

  bool fog = false;
  glm::vec3 fogColor{0.78f, 0.86f, 0.93f};
  // Linear fog from fogStart to fogEnd in world units from the camera.
  float fogStart = 60.0f;
  float fogEnd = 200.0f;

  // Shadows of the sun (with filtered edges); the quality level switches them.
  bool shadows = false;
  int shadowResolution = 2048;
  // How far from the camera shadows are drawn, in world units.
  float shadowDistance = 80.0f;
};

}  // namespace fc
