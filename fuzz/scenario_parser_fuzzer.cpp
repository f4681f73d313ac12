#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scenario/scenario_parser.hpp"

// Scenario scripts: every line parses to a command or to an error naming its line, and a message about
// any line stays short.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  fc::ScenarioParser::Result result = fc::ScenarioParser::Parse(script);
  for (const fc::ScenarioParser::Error& error : result.errors) {
    if (error.line < 1) __builtin_trap();
    if (fc::ScenarioParser::FormatError("fuzz.scenario", error).size() > 1000) __builtin_trap();
  }
  return 0;
}
