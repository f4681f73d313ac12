#include "engine/render/camera_view.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace fc {

glm::mat4 CameraView::ViewMatrix() const {
  // The world is left-handed (+Z forward); GL's eye space looks down -Z. Inverting the camera's pose and
  // then flipping Z maps one onto the other and keeps +X on the right.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const {
  aspect = std::max(aspect, 1e-4f);
  if (orthographic) {
    const float h = orthographicSize;
    const float w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world, int width, int height) const {
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const glm::vec4 clip = ProjectionMatrix(aspect) * ViewMatrix() * glm::vec4(world, 1.0f);
  if (clip.w <= 0.0f) return {0.0f, 0.0f, -1.0f};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
          (0.5f - ndc.y * 0.5f) * static_cast<float>(height), ndc.z * 0.5f + 0.5f};
}

}  // namespace fc
