#include "engine/render/render_log.hpp"

#include <cstdio>

namespace fc {

void LogRenderError(std::string_view file, std::string_view place, std::string_view message) {
  std::fprintf(stderr, "[render] %.*s: %.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
               static_cast<int>(place.size()), place.data(), static_cast<int>(message.size()),
               message.data());
}

}  // namespace fc
