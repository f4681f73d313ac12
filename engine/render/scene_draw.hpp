#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_item.hpp"
#include "engine/render/lighting.hpp"

namespace fc {

class ParticleSimulator;

struct ParticleDraw {
  const ParticleSimulator* simulator = nullptr;
  // Places local-space particles; world-space ones ignore it.
  glm::mat4 emitterWorld{1.0f};
  int layer = 0;
};

// Everything one frame shows of the world; every camera draws from the same list.
struct SceneDraw {
  std::vector<DrawItem> items;
  std::vector<ParticleDraw> particles;
  Lighting lighting;
};

}  // namespace fc
