#pragma once

#include <string>

namespace fc {

// Engine diagnostics for developers: data errors, device fallbacks. One line each on stderr, with the
// subsystem first ("scene: assets/scenes/W0.json /objects/3/components/0/health: expected a number").
void LogError(const std::string& subsystem, const std::string& message);
void LogInfo(const std::string& subsystem, const std::string& message);
// Silences LogInfo (tests, benchmarks); errors always print.
void SetInfoLogging(bool enabled);

}  // namespace fc
