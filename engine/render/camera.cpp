/*
 * Joins a camera component to the renderer: enabling and disabling it adds it to and removes it
 * from the shared camera list that main() searches. View turns the component's fields and its
 * transform into a CameraView, which WorldToViewportPoint also uses for its matrices.
 */
#include "engine/render/camera.hpp"

#include "engine/render/render_enum_names.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void Camera::Reflect(Reflector<Camera>& r) {
  r.Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("fog", &Camera::fog)
      .Field("shadows", &Camera::shadows)
      .Field("frameInterval", &Camera::frameInterval)
      .Field("targetWidth", &Camera::targetWidth)
      .Field("targetHeight", &Camera::targetHeight);
}

void Camera::OnEnable() {
  RenderRegistry::Join(RenderRegistry::Instance().cameras, this);
}

void Camera::OnDisable() {
  RenderRegistry::Leave(RenderRegistry::Instance().cameras, this);
}

// A tagged camera wins even if it draws to a texture. The fallback is only remembered during the
// loop, as a tagged one may come later; it follows list order, not depth.
Camera* Camera::main() {
  Camera* firstOnScreen = nullptr;
  for (Camera* camera : RenderRegistry::Instance().cameras) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (firstOnScreen == nullptr && camera->targetTexture.empty()) firstOnScreen = camera;
  }
  return firstOnScreen;
}

// A snapshot taken anew on each call. The sky fields and target are not set here and keep
// CameraView's defaults.
CameraView Camera::View() const {
  CameraView view;
  const Transform& t = transform();
  view.position = t.position();
  view.rotation = t.rotation();
  view.orthographic = orthographic;
  view.fieldOfView = fieldOfView;
  view.orthographicSize = orthographicSize;
  view.nearClip = nearClipPlane;
  view.farClip = farClipPlane;
  // The default -1 becomes 0xFFFFFFFF, every layer bit set.
  view.cullingMask = static_cast<uint32_t>(cullingMask);
  switch (clearFlags) {
    case CameraClearFlags::Skybox:
      view.clear = CameraClear::Sky;
      break;
    case CameraClearFlags::SolidColor:
      view.clear = CameraClear::Color;
      break;
    case CameraClearFlags::Depth:
      view.clear = CameraClear::DepthOnly;
      break;
    case CameraClearFlags::Nothing:
      view.clear = CameraClear::Nothing;
      break;
  }
  view.clearColor = backgroundColor;
  view.viewport = rect;
  view.fog = fog;
  view.shadows = shadows;
  return view;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  const CameraView view = View();
  const glm::vec4 clip = view.ProjectionMatrix(aspect) * view.ViewMatrix() * glm::vec4(world, 1.0f);
  // The distance is measured along the camera's forward axis, not straight to the point. An
  // unrotated camera at the origin gives (0.5, 0.5, 5) for (0, 0, 5).
  const float distance = glm::dot(world - view.position, view.rotation * glm::vec3(0, 0, 1));
  // In perspective, w nears 0 in the plane through the camera, where the division would blow up;
  // the centre is returned instead. Behind the camera w is negative and x and y come out mirrored,
  // so callers must look at z first.
  if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, distance};
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, distance};
}

}  // namespace fc
