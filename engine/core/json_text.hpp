#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace fc {

// Where a JSON text went wrong: 1-based line and column (of bytes), and what was expected there.
struct JsonTextError {
  int line = 0;
  int column = 0;
  std::string expected;

  // "line 3 column 14: expected ...", the place and the message as data errors show them.
  std::string Where() const;
  std::string ToString() const;
};

// The deepest nesting of arrays and objects a data file may have. Our deepest file (a fire engine) has
// 18; the limit keeps every recursive walk over the data far from the end of a phone's main-thread stack.
inline constexpr int kMaxJsonDepth = 100;

// Parses a data file's text. Refuses, with the line and the column, what the game could not use safely:
// syntax errors, invalid UTF-8, nesting deeper than kMaxJsonDepth, and numbers beyond a double's range
// (which the parser would otherwise report by throwing from deep inside). Never throws.
[[nodiscard]] bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error);

}  // namespace fc
