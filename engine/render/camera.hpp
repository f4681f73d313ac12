#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/camera_view.hpp"
#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the world: perspective or orthographic, drawn into the screen (in order of depth) or into a
// named render texture that UI images can show (the minimap). It looks along its object's +Z.
class Camera final : public Component {
 public:
  static void Reflect(Reflector<Camera>& r);

  // Vertical, in degrees.
  float fieldOfView = 60.0f;
  bool orthographic = false;
  // Half the visible height in world units.
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Layer bits to draw; -1 draws everything.
  int cullingMask = -1;
  // Lower depths draw first; the highest screen camera is drawn on top.
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Normalised viewport (x, y from the bottom left, width, height).
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  // Empty: the screen. Otherwise the name of a render texture of targetWidth x targetHeight pixels.
  std::string targetTexture;
  int targetWidth = 512;
  int targetHeight = 512;
  // The environment's distance fog and the sun's shadows in this camera's picture (off for the maps seen
  // from high above, where a shadow pass would cost a second drawing of the world for nothing).
  bool fog = true;
  bool shadows = true;
  // A render-texture camera draws on every frameInterval-th frame only (a minimap at half the rate);
  // its texture keeps the last picture in between. Screen cameras draw every frame.
  int frameInterval = 1;

  void OnEnable();
  void OnDisable();

  // The camera tagged "MainCamera" that is enabled, else the first enabled camera that draws to the
  // screen; nullptr when there is none.
  static Camera* main();
  CameraView View() const;
  // A world point in viewport coordinates: x, y in 0..1 from the bottom left, z the distance in front of
  // the camera (negative behind it). aspect is the viewport's width over height.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
};

}  // namespace fc
