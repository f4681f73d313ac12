#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/camera_view.hpp"
#include "engine/render/lighting.hpp"

namespace fc {

// The sun's depth from its point of view over the part of the world near the camera, sampled with
// filtering for soft-edged shadows.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // (Re)creates the depth texture when the resolution changes; false (logged) when it cannot be made.
  [[nodiscard]] bool Ensure(int resolution);
  void Bind() const;
  uint32_t texture() const { return texture_; }
  int resolution() const { return resolution_; }
  // Copies the depth of `other`, of the same resolution, into this map.
  void CopyFrom(const ShadowMap& other) const;

  // The sun's view-projection covering a sphere in front of the camera of the lighting's shadow distance.
  // The centre moves in steps of kCentreStepTexels whole texels: shadow edges do not crawl as the
  // camera moves, and the depth of the still world stays valid while the camera moves within a step.
  static constexpr int kCentreStepTexels = 64;
  static glm::mat4 LightViewProjection(const CameraView& camera, const Lighting& lighting, int resolution);

 private:
  void Destroy();

  int resolution_ = 0;
  uint32_t texture_ = 0;
  uint32_t framebuffer_ = 0;
};

}  // namespace fc
