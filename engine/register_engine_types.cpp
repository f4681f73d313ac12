/*
 * Fills the type registry with the engine's types: a few directly, the rest through one function
 * per subsystem. A static flag turns every call after the first into a no-op.
 */
#include "engine/register_engine_types.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/register_audio_types.hpp"
#include "engine/input/register_input_types.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/services/register_services_types.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"

namespace fc {

void RegisterEngineTypes() {
  // A plain flag without a lock, so the first call must not overlap with another thread's.
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call would return at once instead of registering
  // twice.
  done = true;
  TypeRegistry& registry = TypeRegistry::Instance();
  // Every object has its transform already; data may set its values but never add another.
  TypeInfo& transform = registry.Register<Transform>("Transform");
  // The reference is used before the next Register call, so it need not stay valid while the
  // registry grows.
  transform.create = nullptr;
  transform.addTo = nullptr;

  registry.Register<RectTransform>("RectTransform");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<Image>("Image");
  registry.RegisterStatic<Tween>("Tween");
  registry.Register<Animator>("Animator");
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterUiTypes();
  RegisterInputTypes();
  RegisterPhysicsComponents(registry);
  RegisterServicesTypes();
}

}  // namespace fc
