#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace fc {

// Index into the renderer's mesh table; kNoMesh draws nothing.
using MeshId = int32_t;
inline constexpr MeshId kNoMesh = -1;

struct Material {
  // Alpha below 1 draws blended, after the opaque objects.
  glm::vec4 color{1.0f};
  // Added after lighting; glowing windows, lamps, flames.
  glm::vec3 emission{0.0f};
  // false: flat color, untouched by lights and shadows.
  bool lit = true;
  // 0..1: how much a lit surface's color varies over the world in soft blotches and fine speckle, so that
  // grass, asphalt, plaster and tiles do not read as one flat paint.
  float grain = 0.0f;
};

// One mesh to draw this frame.
struct DrawItem {
  MeshId mesh = kNoMesh;
  glm::mat4 world{1.0f};
  Material material;
  // 0..31; a camera draws it only when its culling mask has this bit.
  int layer = 0;
  bool castShadows = true;
  // Which object it is from frame to frame (0: unknown, taken as moving): the sun's depth of things
  // that stand still is drawn once and reused.
  uint64_t id = 0;
};

}  // namespace fc
