/*
 * Passes render errors to the engine's log under the "render" tag.
 */
#include "engine/render/render_log.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace fc {

void LogRenderError(std::string_view message) {
  LogError("render", std::string(message));
}

}  // namespace fc
