#include "engine/render/mesh_renderer.hpp"

#include "engine/render/render_registry.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void MeshRenderer::Reflect(Reflector<MeshRenderer>& r) {
  r.Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("emission", &MeshRenderer::emission)
      .Field("lit", &MeshRenderer::lit)
      .Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::OnEnable() {
  RenderRegistry::Join(RenderRegistry::Instance().meshRenderers, this);
}

void MeshRenderer::OnDisable() {
  RenderRegistry::Leave(RenderRegistry::Instance().meshRenderers, this);
}

}  // namespace fc
