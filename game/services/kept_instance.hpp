#pragma once

#include "engine/engine.hpp"
#include "engine/scene/resources.hpp"

namespace game {

// The component T on a new object that lives for the process: a copy of the built-in resource `name`
// (which holds its configuration), or, without that resource, a plain object of that name carrying T
// with its defaults, so that the service still works.
template <class T>
T* MakeKeptInstance(const char* name) {
  fc::Engine& engine = *fc::Engine::Current();
  fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate(name));
  if (go == nullptr) go = engine.CreateObject(name);
  go->name = name;
  engine.DontDestroyOnLoad(go);
  T* component = go->GetComponent<T>();
  return component ? component : go->AddComponent<T>();
}

}  // namespace game
