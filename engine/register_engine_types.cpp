#include "engine/register_engine_types.hpp"

#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry& registry = TypeRegistry::Instance();
  // Every object has its transform already; data may set its values but never add another.
  TypeInfo& transform = registry.Register<Transform>("Transform");
  transform.create = nullptr;
  transform.addTo = nullptr;
}

}  // namespace fc
