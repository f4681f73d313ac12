#pragma once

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

template <class T>
const ComponentHooks& HooksOf() {
  static const ComponentHooks hooks = [] {
    ComponentHooks h;
    if constexpr (requires(T & t) { t.OnCreate(); })
      h.onCreate = [](Component& c) { static_cast<T&>(c).OnCreate(); };
    if constexpr (requires(T & t) { t.OnEnable(); })
      h.onEnable = [](Component& c) { static_cast<T&>(c).OnEnable(); };
    if constexpr (requires(T & t) { t.OnFirstFrame(); })
      h.onFirstFrame = [](Component& c) { static_cast<T&>(c).OnFirstFrame(); };
    if constexpr (requires(T & t) { t.OnFrame(); })
      h.onFrame = [](Component& c) { static_cast<T&>(c).OnFrame(); };
    if constexpr (requires(T & t) { t.OnPhysicsStep(); })
      h.onPhysicsStep = [](Component& c) { static_cast<T&>(c).OnPhysicsStep(); };
    if constexpr (requires(T & t) { t.OnAfterFrame(); })
      h.onAfterFrame = [](Component& c) { static_cast<T&>(c).OnAfterFrame(); };
    if constexpr (requires(T & t) { t.OnDisable(); })
      h.onDisable = [](Component& c) { static_cast<T&>(c).OnDisable(); };
    if constexpr (requires(T & t) { t.OnDestroy(); })
      h.onDestroy = [](Component& c) { static_cast<T&>(c).OnDestroy(); };
    if constexpr (requires(T & t, const Contact& k) { t.OnContactBegin(k); })
      h.onContactBegin = [](Component& c, const Contact& k) { static_cast<T&>(c).OnContactBegin(k); };
    if constexpr (requires(T & t, const Contact& k) { t.OnContactEnd(k); })
      h.onContactEnd = [](Component& c, const Contact& k) { static_cast<T&>(c).OnContactEnd(k); };
    if constexpr (requires(T & t, const Contact& k) { t.OnTriggerEnter(k); })
      h.onTriggerEnter = [](Component& c, const Contact& k) { static_cast<T&>(c).OnTriggerEnter(k); };
    if constexpr (requires(T & t, const Contact& k) { t.OnTriggerExit(k); })
      h.onTriggerExit = [](Component& c, const Contact& k) { static_cast<T&>(c).OnTriggerExit(k); };
    return h;
  }();
  return hooks;
}

}  // namespace fc
