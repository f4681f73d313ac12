#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/scenario_command.hpp"

namespace fc {

// Turns a scenario script into commands with their line numbers. Nothing is resolved here: names of
// objects, types and fields are checked when the runner carries the command out against the scenes.
class ScenarioParser {
 public:
  struct Error {
    int line = 0;          // 1-based; 0 when the file itself is the fault (then `expected` says what)
    std::string text;      // the line as written
    std::string expected;  // what was expected there, in a sentence fragment
  };

  struct Result {
    std::vector<ScenarioCommand> commands;
    std::vector<Error> errors;
    [[nodiscard]] bool ok() const { return errors.empty(); }
  };

  // Parses every line; a bad line is reported and skipped so that one run shows all of them.
  [[nodiscard]] static Result Parse(std::string_view script);

  // Reads and parses a file. A folder, an unreadable file or one without a command is one error on line 0.
  [[nodiscard]] static Result ParseFile(const std::string& path);

  // One line, or a command without its line (as `repeat` parses its body). Returns false and sets
  // `expected` when the line is not a command.
  [[nodiscard]] static bool ParseLine(std::string_view line, int lineNumber,
                                      std::vector<ScenarioCommand>& out, std::string& expected);

  // `FILE:LINE: expected ..., got ...` followed by the line itself, indented.
  [[nodiscard]] static std::string FormatError(const std::string& file, const Error& error);
};

}  // namespace fc
