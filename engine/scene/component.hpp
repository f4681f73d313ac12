#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/component_hooks.hpp"
#include "engine/scene/object.hpp"

namespace fc {

class GameObject;
class Transform;
class Routine;
struct TypeInfo;

// The phases of a frame that keep lists of enrolled components.
enum class Phase { PhysicsStep, Frame, AfterFrame };
inline constexpr int kPhaseCount = 3;

// Base of every behaviour and every engine part that lives on a scene object. Owned by its object.
// Lifecycle steps are plain member functions that a derived class declares when it needs them (see
// component_hooks.hpp); nothing here is virtual but the destructor and the name.
class Component : public Object, public hooks::Names {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const ComponentHooks& hooks() const { return *hooks_; }
  // The registered type, or nullptr for a type that was never registered (test-only components).
  const TypeInfo* typeInfo() const;
  std::string typeName() const;
  std::string DisplayName() const override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool hasStarted() const { return firstFrameDone_; }

  // Timed calls on game time, owned by this component and cancelled when it is destroyed.
  void Invoke(std::function<void()> action, float delay);
  void InvokeRepeating(std::function<void()> action, float firstDelay, float interval);
  void CancelInvoke();
  bool IsInvoking() const;

  // Resumable routines, owned by this component's object: they stop when it is deactivated or destroyed.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Runtime;
  friend class PhaseList;

  GameObject* owner_ = nullptr;
  const ComponentHooks* hooks_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;         // OnCreate has run
  bool enableCalled_ = false;    // OnEnable ran more recently than OnDisable
  bool firstFrameDone_ = false;  // OnFirstFrame has run
  bool firstFramePending_ = false;
  bool destroyed_ = false;  // OnDestroy has run; the object is about to go
  std::array<int, kPhaseCount> phaseSlot_{-1, -1, -1};
};

}  // namespace fc
