#pragma once

#include <concepts>

#include "engine/scene/contact.hpp"

namespace fc {

class Component;

// The lifecycle steps a component type implements, found at compile time. A component takes part only
// in the phases it has a hook for, so ten thousand components without OnFrame cost nothing per frame.
struct ComponentHooks {
  using Step = void (*)(Component&);
  using ContactStep = void (*)(Component&, const Contact&);

  Step onCreate = nullptr;
  Step onEnable = nullptr;
  Step onFirstFrame = nullptr;
  Step onFrame = nullptr;
  Step onPhysicsStep = nullptr;
  Step onAfterFrame = nullptr;
  Step onDisable = nullptr;
  Step onDestroy = nullptr;
  ContactStep onContactBegin = nullptr;
  ContactStep onContactEnd = nullptr;
  ContactStep onTriggerEnter = nullptr;
  ContactStep onTriggerExit = nullptr;
};

namespace hooks {

struct Tag {};

// Every step name, and the names a step is easily mistyped as (from other engines or a slip of case),
// declared once here, never defined, and inherited by Component. A component that declares a member of
// the same name, whatever its access or shape, hides this one; so a step that is private or of the
// wrong shape is seen, instead of being taken for missing and never run.
struct Names {
  void OnCreate(Tag);
  void OnEnable(Tag);
  void OnFirstFrame(Tag);
  void OnFrame(Tag);
  void OnPhysicsStep(Tag);
  void OnAfterFrame(Tag);
  void OnDisable(Tag);
  void OnDestroy(Tag);
  void OnContactBegin(Tag);
  void OnContactEnd(Tag);
  void OnTriggerEnter(Tag);
  void OnTriggerExit(Tag);
  void Awake(Tag);
  void Start(Tag);
  void Update(Tag);
  void FixedUpdate(Tag);
  void LateUpdate(Tag);
  void OnAwake(Tag);
  void OnStart(Tag);
  void OnUpdate(Tag);
  void OnFixedUpdate(Tag);
  void OnLateUpdate(Tag);
  void OnPhysicsUpdate(Tag);
  void OnCreated(Tag);
  void OnEnabled(Tag);
  void OnDisabled(Tag);
  void OnDestroyed(Tag);
  void OnFirstframe(Tag);
  void Onframe(Tag);
  void OnPhysicsstep(Tag);
  void OnAfterframe(Tag);
  void OnLateFrame(Tag);
  void OnCollisionEnter(Tag);
  void OnCollisionExit(Tag);
  void OnCollisionStay(Tag);
  void OnTriggerStay(Tag);
  void OnContactbegin(Tag);
  void OnContactend(Tag);
  void OnTriggerenter(Tag);
  void OnTriggerexit(Tag);
};

// True when T declares (or inherits from a component base) a member of that name, of any access.
#define FC_HOOK_NAME(name)                              \
  template <class T>                                    \
  inline constexpr bool kHas##name = !requires {        \
    { &T::name } -> std::same_as<void (Names::*)(Tag)>; \
  };
FC_HOOK_NAME(OnCreate)
FC_HOOK_NAME(OnEnable)
FC_HOOK_NAME(OnFirstFrame)
FC_HOOK_NAME(OnFrame)
FC_HOOK_NAME(OnPhysicsStep)
FC_HOOK_NAME(OnAfterFrame)
FC_HOOK_NAME(OnDisable)
FC_HOOK_NAME(OnDestroy)
FC_HOOK_NAME(OnContactBegin)
FC_HOOK_NAME(OnContactEnd)
FC_HOOK_NAME(OnTriggerEnter)
FC_HOOK_NAME(OnTriggerExit)
FC_HOOK_NAME(Awake)
FC_HOOK_NAME(Start)
FC_HOOK_NAME(Update)
FC_HOOK_NAME(FixedUpdate)
FC_HOOK_NAME(LateUpdate)
FC_HOOK_NAME(OnAwake)
FC_HOOK_NAME(OnStart)
FC_HOOK_NAME(OnUpdate)
FC_HOOK_NAME(OnFixedUpdate)
FC_HOOK_NAME(OnLateUpdate)
FC_HOOK_NAME(OnPhysicsUpdate)
FC_HOOK_NAME(OnCreated)
FC_HOOK_NAME(OnEnabled)
FC_HOOK_NAME(OnDisabled)
FC_HOOK_NAME(OnDestroyed)
FC_HOOK_NAME(OnFirstframe)
FC_HOOK_NAME(Onframe)
FC_HOOK_NAME(OnPhysicsstep)
FC_HOOK_NAME(OnAfterframe)
FC_HOOK_NAME(OnLateFrame)
FC_HOOK_NAME(OnCollisionEnter)
FC_HOOK_NAME(OnCollisionExit)
FC_HOOK_NAME(OnCollisionStay)
FC_HOOK_NAME(OnTriggerStay)
FC_HOOK_NAME(OnContactbegin)
FC_HOOK_NAME(OnContactend)
FC_HOOK_NAME(OnTriggerenter)
FC_HOOK_NAME(OnTriggerexit)
#undef FC_HOOK_NAME

}  // namespace hooks

// Builds the hook table of a component type. A step that is declared but private, or of another shape
// than `void OnFrame()` (or `void OnTriggerEnter(const Contact&)` for the contact steps), and a
// mistyped step name, stop the build with a message that names the step.
template <class T>
const ComponentHooks& HooksOf() {
  static const ComponentHooks hooks = [] {
    ComponentHooks h;
#define FC_STEP(name, field)                                                         \
  if constexpr (hooks::kHas##name<T>) {                                              \
    static_assert(                                                                   \
        requires(T & t) {                                                            \
          { t.name() } -> std::same_as<void>;                                        \
        },                                                                           \
        #name " must be public and look like `void " #name "()`, or it never runs"); \
    h.field = [](Component& c) { static_cast<T&>(c).name(); };                       \
  }
#define FC_CONTACT_STEP(name, field)                                                               \
  if constexpr (hooks::kHas##name<T>) {                                                            \
    static_assert(                                                                                 \
        requires(T & t, const Contact& k) {                                                        \
          { t.name(k) } -> std::same_as<void>;                                                     \
        },                                                                                         \
        #name " must be public and look like `void " #name "(const Contact&)`, or it never runs"); \
    h.field = [](Component& c, const Contact& k) { static_cast<T&>(c).name(k); };                  \
  }
#define FC_NOT_A_STEP(name, instead)                                 \
  static_assert(!hooks::kHas##name<T>, #name                         \
                " is not a lifecycle step and never runs; the step " \
                "is " instead);
    FC_STEP(OnCreate, onCreate)
    FC_STEP(OnEnable, onEnable)
    FC_STEP(OnFirstFrame, onFirstFrame)
    FC_STEP(OnFrame, onFrame)
    FC_STEP(OnPhysicsStep, onPhysicsStep)
    FC_STEP(OnAfterFrame, onAfterFrame)
    FC_STEP(OnDisable, onDisable)
    FC_STEP(OnDestroy, onDestroy)
    FC_CONTACT_STEP(OnContactBegin, onContactBegin)
    FC_CONTACT_STEP(OnContactEnd, onContactEnd)
    FC_CONTACT_STEP(OnTriggerEnter, onTriggerEnter)
    FC_CONTACT_STEP(OnTriggerExit, onTriggerExit)
    FC_NOT_A_STEP(Awake, "OnCreate")
    FC_NOT_A_STEP(Start, "OnFirstFrame")
    FC_NOT_A_STEP(Update, "OnFrame")
    FC_NOT_A_STEP(FixedUpdate, "OnPhysicsStep")
    FC_NOT_A_STEP(LateUpdate, "OnAfterFrame")
    FC_NOT_A_STEP(OnAwake, "OnCreate")
    FC_NOT_A_STEP(OnStart, "OnFirstFrame")
    FC_NOT_A_STEP(OnUpdate, "OnFrame")
    FC_NOT_A_STEP(OnFixedUpdate, "OnPhysicsStep")
    FC_NOT_A_STEP(OnLateUpdate, "OnAfterFrame")
    FC_NOT_A_STEP(OnPhysicsUpdate, "OnPhysicsStep")
    FC_NOT_A_STEP(OnCreated, "OnCreate")
    FC_NOT_A_STEP(OnEnabled, "OnEnable")
    FC_NOT_A_STEP(OnDisabled, "OnDisable")
    FC_NOT_A_STEP(OnDestroyed, "OnDestroy")
    FC_NOT_A_STEP(OnFirstframe, "OnFirstFrame")
    FC_NOT_A_STEP(Onframe, "OnFrame")
    FC_NOT_A_STEP(OnPhysicsstep, "OnPhysicsStep")
    FC_NOT_A_STEP(OnAfterframe, "OnAfterFrame")
    FC_NOT_A_STEP(OnLateFrame, "OnAfterFrame")
    FC_NOT_A_STEP(OnCollisionEnter, "OnContactBegin")
    FC_NOT_A_STEP(OnCollisionExit, "OnContactEnd")
    FC_NOT_A_STEP(OnCollisionStay, "OnContactBegin or OnFrame")
    FC_NOT_A_STEP(OnTriggerStay, "OnTriggerEnter or OnFrame")
    FC_NOT_A_STEP(OnContactbegin, "OnContactBegin")
    FC_NOT_A_STEP(OnContactend, "OnContactEnd")
    FC_NOT_A_STEP(OnTriggerenter, "OnTriggerEnter")
    FC_NOT_A_STEP(OnTriggerexit, "OnTriggerExit")
#undef FC_STEP
#undef FC_CONTACT_STEP
#undef FC_NOT_A_STEP
    return h;
  }();
  return hooks;
}

}  // namespace fc
