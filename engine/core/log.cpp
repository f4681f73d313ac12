/*
 * Writes diagnostics to stderr, steered by process-wide variables that every caller shares. Errors
 * are counted and printed whatever the info switch says.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace fc {

namespace {
bool infoEnabled = true;
std::string program;
size_t errorCount = 0;

std::string Prefix() {
  return program.empty() ? std::string() : program + ": ";
}
}  // namespace

void LogError(const std::string& subsystem, const std::string& message) {
  ++errorCount;
  std::fprintf(stderr, "%s%s: error: %s\n", Prefix().c_str(), subsystem.c_str(), message.c_str());
}

size_t ErrorCount() {
  return errorCount;
}

void LogInfo(const std::string& subsystem, const std::string& message) {
  if (infoEnabled) std::fprintf(stderr, "%s%s: %s\n", Prefix().c_str(), subsystem.c_str(), message.c_str());
}

void SetLogProgram(const std::string& name) {
  program = name;
}

std::string ShortText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[cut] is the first byte left out, and it exists because the text is longer than the limit.
  // With limit 4, "abcé" (5 bytes) has a continuation byte at 4, so the cut moves to 3 and keeps
  // "abc".
  std::size_t cut = limit;
  // Step back over continuation bytes (10xxxxxx) to the start of the character that would be split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void SetInfoLogging(bool enabled) {
  infoEnabled = enabled;
}

}  // namespace fc
