#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/component.hpp"
#include "engine/scene/component_hooks.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/type_info.hpp"

namespace fc {

// Every class that data and scripts know by name. Process-wide: registration is explicit, one call per
// subsystem (RegisterEngineTypes, the game's own), and registering twice is harmless.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // A component type: creatable from data, its fields and operations listed by T::Reflect if it has
  // one. Base is the registered base class whose members it inherits, if any.
  template <class T, class Base = void>
  TypeInfo& Register(const std::string& name);
  // A class with static members only (it has a static Reflect too).
  template <class T>
  TypeInfo& RegisterStatic(const std::string& name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* FindFor(const Component& component) const { return Find(typeid(component)); }
  const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& all() const { return byName_; }

 private:
  TypeInfo* Existing(const std::string& name);
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T, class Base>
TypeInfo& TypeRegistry::Register(const std::string& name) {
  if (TypeInfo* existing = Existing(name)) return *existing;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = typeid(T);
  if constexpr (!std::is_void_v<Base>) info->base = Find(typeid(Base));
  if constexpr (std::is_default_constructible_v<T>) {
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info->addTo = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
  }
  info->hooks = &HooksOf<T>();
  info->findOn = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
  info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  if constexpr (requires(Reflector<T> & r) { T::Reflect(r); }) {
    Reflector<T> reflector(*info);
    T::Reflect(reflector);
  }
  return Add(std::move(info));
}

template <class T>
TypeInfo& TypeRegistry::RegisterStatic(const std::string& name) {
  if (TypeInfo* existing = Existing(name)) return *existing;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = typeid(T);
  if constexpr (requires(Reflector<T> & r) { T::Reflect(r); }) {
    Reflector<T> reflector(*info);
    T::Reflect(reflector);
  }
  return Add(std::move(info));
}

}  // namespace fc
