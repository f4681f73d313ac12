#include "engine/core/log.hpp"

#include <cstdio>

namespace fc {

namespace {
bool infoEnabled = true;
}

void LogError(const std::string& subsystem, const std::string& message) {
  std::fprintf(stderr, "%s: error: %s\n", subsystem.c_str(), message.c_str());
}

void LogInfo(const std::string& subsystem, const std::string& message) {
  if (infoEnabled) std::fprintf(stderr, "%s: %s\n", subsystem.c_str(), message.c_str());
}

void SetInfoLogging(bool enabled) {
  infoEnabled = enabled;
}

}  // namespace fc
