/*
 * Ties each rendering component class to the string under which the type registry knows it. The
 * strings are independent of the C++ names, so renaming a class leaves its registered name alone,
 * and a new component needs its own line here.
 */
#include "engine/render/register_render_types.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/post_process_volume.hpp"
#include "engine/render/render_environment.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

void RegisterRenderTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Register<Camera>("Camera");
  registry.Register<Light>("Light");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<ParticleEmitter>("ParticleEmitter");
  registry.Register<RenderEnvironment>("RenderEnvironment");
  registry.Register<PostProcessVolume>("PostProcessVolume");
}

}  // namespace fc
