/*
 * Stores type descriptions under both name and C++ type, and searches their members along the base
 * chain. The name map owns each TypeInfo and the type map only points at it. Register looks up the
 * base when the derived type is added, so bases must be registered first.
 */
#include "engine/scene/type_registry.hpp"

namespace fc {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo* TypeRegistry::Existing(const std::string& name) {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

// The type map is filled before the move, as info is null afterwards.
TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  TypeInfo& ref = *info;
  byType_[info->cppType] = info.get();
  byName_[info->name] = std::move(info);
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type only; an unregistered derived class gives nullptr.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// The most derived type is searched first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const StaticInfo* TypeInfo::FindStatic(std::string_view staticName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const StaticInfo& s : t->statics)
      if (s.name == staticName) return &s;
  return nullptr;
}

// Collects every overload instead of stopping at the first, derived ones ahead of inherited ones.
std::vector<const OperationInfo*> TypeInfo::FindOperations(std::string_view opName) const {
  std::vector<const OperationInfo*> result;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OperationInfo& op : t->operations)
      if (op.name == opName) result.push_back(&op);
  return result;
}

std::vector<const OperationInfo*> TypeInfo::FindStaticOperations(std::string_view opName) const {
  std::vector<const OperationInfo*> result;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OperationInfo& op : t->staticOperations)
      if (op.name == opName) result.push_back(&op);
  return result;
}

}  // namespace fc
