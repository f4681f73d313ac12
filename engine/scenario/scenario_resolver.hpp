#pragma once

#include <functional>
#include <string>

#include "engine/core/value.hpp"
#include "engine/scenario/scenario_query.hpp"

namespace fc {

class Component;
class Engine;
class GameObject;
struct TypeInfo;

// What a query found: its value, or why there is none. A query that names something writable (a field,
// a static, a transform value, an object's active flag) also carries the way to write it.
struct ScenarioResolved {
  bool ok = false;
  std::string error;
  Value value;
  bool absent = false;  // a saved value that is not there
  std::function<bool(const Value&)> write;
  std::string writeType;  // what the writable target takes, for messages

  static ScenarioResolved Fail(std::string why) {
    ScenarioResolved r;
    r.error = std::move(why);
    return r;
  }
};

// Resolves script queries against the running engine: objects by name and path across the active and
// the persistent scene, components by registered type name, fields and statics through the reflection
// registry. Nothing is cached, so every answer is about the current frame.
class ScenarioResolver {
 public:
  explicit ScenarioResolver(Engine& engine) : engine_(engine) {}

  [[nodiscard]] ScenarioResolved Resolve(const ScenarioQuery& query) const;

  // The object a command acts on: a path of names, or any query whose value is an object (a component
  // stands for its object). nullptr with the reason in `error`.
  GameObject* ResolveObject(const ScenarioQuery& query, std::string& error) const;

  // The first object in hierarchy order with that name and below it that child path, active or not.
  GameObject* FindObject(const ScenarioQuery::Step& step) const;
  // The first component of a type: among active objects if there is one there, else among all.
  Component* FindComponent(const TypeInfo& type) const;

  // How a value reads in a report: references by their object's name or none, lists by their length,
  // assets by name.
  static std::string Describe(const Value& value);
  // The same normalisation for comparing: references become names (or none), lists their lengths.
  static Value Normalize(const Value& value);

 private:
  ScenarioResolved Walk(ScenarioResolved current, const ScenarioQuery& query, size_t step) const;
  ScenarioResolved ObjectMember(GameObject& object, const std::string& name) const;
  ScenarioResolved ComponentMember(Component& component, const std::string& name) const;
  ScenarioResolved Global(const ScenarioQuery& query, bool& handled) const;
  void ForEachObject(const std::function<bool(GameObject&)>& visit) const;

  Engine& engine_;
};

}  // namespace fc
