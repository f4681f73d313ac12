#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/scenario_token.hpp"

namespace fc {

// Splits one line of a scenario script into tokens. A `#` at the start of a token begins a comment;
// inside a word (`Panel/#2`) or a quoted text it is an ordinary character.
class ScenarioTokenizer {
 public:
  struct Result {
    std::vector<ScenarioToken> tokens;
    std::string error;  // empty on success; otherwise what was expected, with the column
    // The line without its comment and surrounding blanks, as failure reports quote it.
    std::string source;
  };

  [[nodiscard]] static Result Tokenize(std::string_view line);

  // Whether `word` is a decimal number as scripts write them (`-3`, `0.0001`, `+2`, `.5`).
  [[nodiscard]] static bool ParseNumber(std::string_view word, double& value, bool& integral);
};

}  // namespace fc
