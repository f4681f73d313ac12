#pragma once

#include <string_view>

namespace fc {

// Reports a failure at the render backend's edges (shaders, files, framebuffers): one "render" line that
// says what failed and what the renderer does instead.
void LogRenderError(std::string_view message);

}  // namespace fc
