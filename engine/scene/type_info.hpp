#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/value.hpp"

namespace fc {

class Component;
class GameObject;
class Resources;

// What a field reads from data: references to other objects of the same tree and to named assets.
// Field parsers report what they expected through Fail; the caller adds the file and the place.
class FieldLoader {
 public:
  virtual ~FieldLoader() = default;
  // An object of the tree being built by path ("A/B", "./B" from the field's own object, "." itself).
  virtual GameObject* FindObject(const std::string& path) = 0;
  virtual Resources& resources() = 0;
  virtual void Fail(const std::string& expected) = 0;
  // Lists report the failing entry's index as part of the place.
  virtual void PushIndex(size_t index) = 0;
  virtual void PopIndex() = 0;
};

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<Value(const void* instance)> get;
  std::function<bool(void* instance, const Value&)> set;
  std::function<bool(void* instance, const nlohmann::json&, FieldLoader&)> load;
};

struct OperationInfo {
  std::string name;
  size_t arity = 0;
  // Runs the operation when the arguments convert to its parameter types; false when they do not fit.
  std::function<bool(void* instance, std::span<const Value> args, Value& result)> invoke;
};

struct StaticInfo {
  std::string name;
  std::string typeName;
  std::function<Value()> get;
  std::function<bool(const Value&)> set;  // empty for read-only properties
};

// A registered class: a component type that data and scripts can create and inspect by name, or a
// class with statics only.
struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for classes with statics only
  const struct ComponentHooks* hooks = nullptr;
  std::function<Component*(GameObject&)> addTo;      // adds a new instance to an object
  std::function<Component*(GameObject&)> findOn;     // the first component of this type on an object
  std::function<bool(const Component&)> isInstance;  // this type or a type derived from it
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<StaticInfo> statics;
  std::vector<OperationInfo> staticOperations;

  // Lookups search the base type's members too.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const StaticInfo* FindStatic(std::string_view staticName) const;
  std::vector<const OperationInfo*> FindOperations(std::string_view opName) const;
  std::vector<const OperationInfo*> FindStaticOperations(std::string_view opName) const;
  bool IsComponent() const { return static_cast<bool>(create); }
};

}  // namespace fc
