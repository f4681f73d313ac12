/*
 * Registers the component for drawing while it is enabled, and tells game code whether a camera
 * may see it. isVisible tests a fixed box, placed by the object's world matrix, against the
 * frustum of each registered camera and stops at the first hit.
 */
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/mesh_data.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"

namespace fc {

void MeshRenderer::Reflect(Reflector<MeshRenderer>& r) {
  r.Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("emission", &MeshRenderer::emission)
      .Field("lit", &MeshRenderer::lit)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("grain", &MeshRenderer::grain);
}

void MeshRenderer::OnEnable() {
  RenderRegistry::Join(RenderRegistry::Instance().meshRenderers, this);
}

void MeshRenderer::OnDisable() {
  RenderRegistry::Leave(RenderRegistry::Instance().meshRenderers, this);
}

bool MeshRenderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  // The built-in primitives fit in a box of half-size 1 about their origin, but for the plane of 10 by
  // 10; meshes added by name are taken to fit it too.
  const float half = mesh == "Plane" ? 5.0f : 1.0f;
  const Bounds bounds{glm::vec3(-half), glm::vec3(half)};
  // The real screen shape isn't consulted; a camera with a target texture uses that target's own
  // width and height instead.
  static constexpr float kWidestScreen = 2.2f;
  const glm::mat4& world = transform().localToWorldMatrix();
  // The mask keeps the shift within 0..31, as shifting a 32-bit value further is undefined: layer
  // 33 tests bit 1.
  const uint32_t layerBit = 1u << (gameObject().layer & 31);
  for (const Camera* camera : RenderRegistry::Instance().cameras) {
    const CameraView view = camera->View();
    // The cheap layer test comes first and spares the matrix work.
    if ((view.cullingMask & layerBit) == 0) continue;
    const float aspect =
        camera->targetTexture.empty()
            ? kWidestScreen
            : static_cast<float>(camera->targetWidth) / static_cast<float>(std::max(camera->targetHeight, 1));
    if (Frustum(view.ProjectionMatrix(aspect) * view.ViewMatrix()).Intersects(bounds, world)) return true;
  }
  return false;
}

}  // namespace fc
