/*
 * Names the volume's profile and its computed hasEffects for data, and keeps the component in the
 * registry's list while it is enabled, where the render system searches for the first volume with
 * effects.
 */
#include "engine/render/post_process_volume.hpp"

#include "engine/render/render_registry.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void PostProcessVolume::Reflect(Reflector<PostProcessVolume>& r) {
  r.Field("profile", &PostProcessVolume::profile).Property("hasEffects", &PostProcessVolume::HasEffects);
}

void PostProcessVolume::OnEnable() {
  RenderRegistry::Join(RenderRegistry::Instance().postProcessVolumes, this);
}

void PostProcessVolume::OnDisable() {
  RenderRegistry::Leave(RenderRegistry::Instance().postProcessVolumes, this);
}

}  // namespace fc
