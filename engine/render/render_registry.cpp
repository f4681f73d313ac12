/*
 * Holds the one registry, built on the first Instance call.
 */
#include "engine/render/render_registry.hpp"

namespace fc {

RenderRegistry& RenderRegistry::Instance() {
  static RenderRegistry registry;
  return registry;
}

}  // namespace fc
