#pragma once

#include <string>
#include <vector>

namespace fc {

// One token of a scenario line. `text` holds the word as written, or a quoted text with its escapes
// resolved; numbers and vectors keep their source spelling in `text` too, so a command that wants a
// name (a saved-value key such as `7`) can still take it.
struct ScenarioToken {
  enum class Kind { Word, Text, Number, Bool, None, Absent, Vector };

  Kind kind = Kind::Word;
  std::string text;
  double number = 0.0;
  bool integral = false;  // a Number written without a fraction
  bool boolean = false;
  std::vector<float> vector;  // 2 to 4 components
  int column = 0;             // 1-based, for error messages
};

const char* ScenarioTokenKindName(ScenarioToken::Kind kind);

}  // namespace fc
