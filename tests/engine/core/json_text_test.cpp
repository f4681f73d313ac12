/*
 * Checks that ParseJsonText turns down JSON the game cannot use, naming the place and what was
 * expected, and accepts look-alikes such as brackets inside a string. Nested builds the arrays
 * that probe the depth limit from both sides.
 */
#include "engine/core/json_text.hpp"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fc {
namespace {

std::string Nested(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonText, RefusesWhatTheGameCannotUseWithItsLineAndColumn) {
  struct Case {
    std::string text;
    const char* where;
    const char* expected;
  } cases[] = {
      {"{\n  \"a\": 1e400\n}", "line 2 column 8", "a number within the range of a double, not 1e400"},
      {"[0, -1.5e309]", "line 1 column 5", "range of a double"},
      {Nested(kMaxJsonDepth + 1), "line 1 column 101", "data nested at most 100 deep"},
      {"{\n\n  \"a\" 1}", "line 3 column 7", "valid JSON"},
      {"[\"\xff\"]", "line 1 column", "valid JSON"},
      {"", "line 1 column 1", "valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    nlohmann::json out;
    JsonTextError error;
    ASSERT_FALSE(ParseJsonText(c.text, out, error));
    EXPECT_NE(error.ToString().find(c.where), std::string::npos) << error.ToString();
    EXPECT_NE(error.expected.find(c.expected), std::string::npos) << error.expected;
  }
}

TEST(JsonText, TakesWhatLooksLikeTroubleOnlyOutsideTexts) {
  nlohmann::json out;
  JsonTextError error;
  // Brackets and huge numbers inside a text, an escaped quote, tiny numbers and the deepest allowed nesting.
  ASSERT_TRUE(ParseJsonText(R"({"a": "[[[1e400", "b": "say \"[\"", "c": 1e-400, "d": 18446744073709551615})",
                            out, error))
      << error.ToString();
  EXPECT_EQ(out["a"], "[[[1e400");
  // 1e-400 is too small for a double and becomes 0, which is accepted; only overflow is refused.
  EXPECT_EQ(out["c"], 0.0);
  EXPECT_TRUE(ParseJsonText(Nested(kMaxJsonDepth), out, error)) << error.ToString();
}

}  // namespace
}  // namespace fc
