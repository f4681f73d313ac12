#include "engine/render/light.hpp"

#include "engine/render/render_enum_names.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void Light::Reflect(Reflector<Light>& r) {
  // Scene data spends "type" on the component's own type name, so data sets the kind as "lightType".
  r.Field("type", &Light::type)
      .Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows);
}

void Light::OnEnable() {
  RenderRegistry::Join(RenderRegistry::Instance().lights, this);
}

void Light::OnDisable() {
  RenderRegistry::Leave(RenderRegistry::Instance().lights, this);
}

}  // namespace fc
