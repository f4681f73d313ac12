#pragma once

#include <string_view>

namespace fc {

// Reports a failure at the render backend's edges (shaders, files, framebuffers) with its file and place.
void LogRenderError(std::string_view file, std::string_view place, std::string_view message);

}  // namespace fc
