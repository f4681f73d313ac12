/*
 * Names the atmosphere's fields for data and keeps the component in the registry's list while it
 * is enabled. That list keeps the order of enabling and the render system reads only its front
 * entry, so a second environment takes over once the first is disabled.
 */
#include "engine/render/render_environment.hpp"

#include "engine/render/render_registry.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void RenderEnvironment::Reflect(Reflector<RenderEnvironment>& r) {
  r.Field("ambientColor", &RenderEnvironment::ambientColor)
      .Field("fog", &RenderEnvironment::fog)
      .Field("fogColor", &RenderEnvironment::fogColor)
      .Field("fogStart", &RenderEnvironment::fogStart)
      .Field("fogEnd", &RenderEnvironment::fogEnd)
      .Field("skyTop", &RenderEnvironment::skyTop)
      .Field("skyHorizon", &RenderEnvironment::skyHorizon)
      .Field("skyClouds", &RenderEnvironment::skyClouds)
      .Field("skyBottom", &RenderEnvironment::skyBottom);
}

void RenderEnvironment::OnEnable() {
  RenderRegistry::Join(RenderRegistry::Instance().environments, this);
}

void RenderEnvironment::OnDisable() {
  RenderRegistry::Leave(RenderRegistry::Instance().environments, this);
}

}  // namespace fc
