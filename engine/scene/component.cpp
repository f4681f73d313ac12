/*
 * Connects a component to its owner, its registered type and the current Runtime. Timed calls go
 * to the runtime's scheduler and routines to its routine store, each passed together with this
 * component. These calls dereference Runtime::Current(), so they need a runtime to be current.
 */
#include "engine/scene/component.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

const TypeInfo* Component::typeInfo() const {
  return TypeRegistry::Instance().FindFor(*this);
}

std::string Component::typeName() const {
  const TypeInfo* info = typeInfo();
  return info ? info->name : "Component";
}

std::string Component::DisplayName() const {
  return owner_ ? owner_->name : typeName();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a change made under an inactive owner is kept although the
  // engine is not told of it.
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
  Runtime& engine = *Runtime::Current();
  if (enabled)
    engine.EnableComponent(*this);
  else
    engine.DisableComponent(*this);
}

void Component::Invoke(std::function<void()> action, float delay) {
  Runtime& engine = *Runtime::Current();
  // The scheduler takes a due time, not a delay: at game time 10 a delay of 2 gives 12.
  engine.scheduler().Schedule(*this, std::move(action), engine.time().time() + delay, 0.0);
}

void Component::InvokeRepeating(std::function<void()> action, float firstDelay, float interval) {
  Runtime& engine = *Runtime::Current();
  // A repeat interval of zero would run every frame forever; the smallest step is one physics step.
  double step = interval > 0.0f ? interval : Time::kFixedDeltaTime;
  engine.scheduler().Schedule(*this, std::move(action), engine.time().time() + firstDelay, step);
}

void Component::CancelInvoke() {
  Runtime::Current()->scheduler().CancelAll(*this);
}

bool Component::IsInvoking() const {
  return Runtime::Current()->scheduler().HasPending(*this);
}

void Component::StartRoutine(Routine routine) {
  Runtime::Current()->routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  Runtime::Current()->routines().StopAllOf(*this);
}

}  // namespace fc
