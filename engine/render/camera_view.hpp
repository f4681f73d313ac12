#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fc {

class RenderTarget;

// What a camera clears to before it draws.
enum class CameraClear { Color, Sky, DepthOnly, Nothing };

// Everything the renderer needs of one camera for one frame. Position and rotation are in world space;
// the camera looks along its +Z with +Y up, and +X shows on the right of the screen.
struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool orthographic = false;
  // Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  // Half the visible height in world units (orthographic).
  float orthographicSize = 5.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Bit n set: objects on layer n are drawn.
  uint32_t cullingMask = 0xFFFFFFFFu;
  CameraClear clear = CameraClear::Sky;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  // The sky gradient, used when clear is Sky.
  glm::vec3 skyTop{0.32f, 0.52f, 0.82f};
  glm::vec3 skyHorizon{0.78f, 0.86f, 0.93f};
  glm::vec3 skyBottom{0.45f, 0.45f, 0.42f};
  // 0..1: the clouds' cover of the sky.
  float skyClouds = 0.0f;
  // Normalised viewport rectangle in the target (x, y from the bottom left, width, height).
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  // nullptr: the screen.
  RenderTarget* target = nullptr;
  // Whether the environment's distance fog applies and the sun casts shadows; a map's view from high
  // above draws without both.
  bool fog = true;
  bool shadows = true;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // Where a world point lands, in pixels from the top left of a width x height viewport; z is the depth in
  // 0..1, negative when the point is behind the camera.
  glm::vec3 WorldToScreen(const glm::vec3& world, int width, int height) const;
};

}  // namespace fc
