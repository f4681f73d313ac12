#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fc {

// Engine diagnostics for developers: data errors, device fallbacks. One line each on stderr, with the
// subsystem first ("scene: assets/scenes/W0.json /objects/3/components/0/health: expected a number").
void LogError(const std::string& subsystem, const std::string& message);
void LogInfo(const std::string& subsystem, const std::string& message);
// How many errors were logged in this process (a test that loads data checks that none came).
size_t ErrorCount();
// A name or a text from data as a message quotes it: unchanged when short, otherwise its first `limit`
// bytes (never splitting a UTF-8 character) and the full length, so that a huge name cannot flood a log.
std::string ShortText(std::string_view text, std::size_t limit = 80);
// Silences LogInfo (tests, benchmarks); errors always print.
void SetInfoLogging(bool enabled);
// A program name put before every line ("firecrew: audio: ..."), so that an executable's own messages and
// the engine's read alike. Empty (the default) puts nothing.
void SetLogProgram(const std::string& name);

}  // namespace fc
