/*
 * Checks how a scenario line becomes typed tokens and how an object path becomes query steps, and
 * that malformed input yields a message in place of a result. Tables pair an input with its
 * expected tokens or with a fragment of the error text, and a loop runs the parser over each row.
 * SCOPED_TRACE names the current input in a failure, because the rows of a loop share the same
 * assertions. The tests share no state, so their order does not matter.
 */
#include "engine/scenario/scenario_tokenizer.hpp"

#include <gtest/gtest.h>

#include "engine/scenario/scenario_query.hpp"

namespace fc {
namespace {

using Kind = ScenarioToken::Kind;

// The tokens hold what was read, while source is the line as written, less its outer blanks and
// its comment. Quoted text shows the difference: the token has the escapes resolved, the source
// keeps quotes and backslashes. Inner blanks survive, so "  frames   3  # let physics settle"
// gives "frames   3".
struct TokenCase {
  const char* line;
  std::vector<std::pair<Kind, std::string>> tokens;
  const char* source;
};

// A '#' inside quotes or in the middle of a word, as in Canvas/#2.text, starts no comment. Blank
// and comment-only lines are no error: they give zero tokens and an empty source.
TEST(ScenarioTokenizer, SplitsLinesIntoTypedTokens) {
  const TokenCase cases[] = {
      {"wait 1.5", {{Kind::Word, "wait"}, {Kind::Number, "1.5"}}, "wait 1.5"},
      {"  frames   3  # let physics settle", {{Kind::Word, "frames"}, {Kind::Number, "3"}}, "frames   3"},
      {"# only a comment", {}, ""},
      {"", {}, ""},
      {"pref string name \"Jo \\\"Ace\\\" \\\\ Doe\"",
       {{Kind::Word, "pref"},
        {Kind::Word, "string"},
        {Kind::Word, "name"},
        {Kind::Text, "Jo \"Ace\" \\ Doe"}},
       "pref string name \"Jo \\\"Ace\\\" \\\\ Doe\""},
      {"expect Canvas/#2.text == \"# not a comment\" # but this is",
       {{Kind::Word, "expect"},
        {Kind::Word, "Canvas/#2.text"},
        {Kind::Word, "=="},
        {Kind::Text, "# not a comment"}},
       "expect Canvas/#2.text == \"# not a comment\""},
      {"x true false none absent -3 0.0001 (1,-2,3.5) (0,0,0,1)",
       {{Kind::Word, "x"},
        {Kind::Bool, "true"},
        {Kind::Bool, "false"},
        {Kind::None, "none"},
        {Kind::Absent, "absent"},
        {Kind::Number, "-3"},
        {Kind::Number, "0.0001"},
        {Kind::Vector, "(1,-2,3.5)"},
        {Kind::Vector, "(0,0,0,1)"}},
       "x true false none absent -3 0.0001 (1,-2,3.5) (0,0,0,1)"},
      // Words that merely look like other kinds stay words.
      {"1.2.3 -x truely 2024-01-05 @A.b",
       {{Kind::Word, "1.2.3"},
        {Kind::Word, "-x"},
        {Kind::Word, "truely"},
        {Kind::Word, "2024-01-05"},
        {Kind::Word, "@A.b"}},
       "1.2.3 -x truely 2024-01-05 @A.b"},
      {"\"\"", {{Kind::Text, ""}}, "\"\""},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.line);
    ScenarioTokenizer::Result r = ScenarioTokenizer::Tokenize(c.line);
    ASSERT_EQ(r.error, "");
    // Fatal on purpose, since the loop below indexes r.tokens by the expected count.
    ASSERT_EQ(r.tokens.size(), c.tokens.size());
    for (std::size_t i = 0; i < c.tokens.size(); ++i) {
      EXPECT_EQ(r.tokens[i].kind, c.tokens[i].first) << i;
      EXPECT_EQ(r.tokens[i].text, c.tokens[i].second) << i;
    }
    EXPECT_EQ(r.source, c.source);
  }
}

TEST(ScenarioTokenizer, ReadsNumbersAndVectorsExactly) {
  ScenarioTokenizer::Result r = ScenarioTokenizer::Tokenize("-3 0.0001 (1,-2,3.5) 7");
  ASSERT_EQ(r.tokens.size(), 4u);
  EXPECT_DOUBLE_EQ(r.tokens[0].number, -3.0);
  EXPECT_TRUE(r.tokens[0].integral);
  EXPECT_DOUBLE_EQ(r.tokens[1].number, 0.0001);
  EXPECT_FALSE(r.tokens[1].integral);
  EXPECT_EQ(r.tokens[2].vector, (std::vector<float>{1.0f, -2.0f, 3.5f}));
  // Columns count from 1: "-3" starts at 1, "0.0001" at 4, the ten-character vector at 11, so "7"
  // stands at 22.
  EXPECT_EQ(r.tokens[3].column, 22);
}

TEST(ScenarioTokenizer, ReportsMalformedTokens) {
  // The long rows are built at run time, hence std::string keys. A 1 with 40 zeros exceeds the
  // largest float, about 3.4e38, and a 1 with 400 zeros has 401 digits where 308 are allowed.
  const std::pair<std::string, const char*> cases[] = {
      {"say \"unfinished", "column 5: expected a closing \""},
      {"say \"bad \\n escape\"", "expected \\\" or \\\\ after a backslash"},
      {"say \"glued\"word", "expected a blank after the closing \""},
      {"teleport Car (1, 2, 3)", "expected a vector written without blanks"},
      {"teleport Car (1,two,3)", "expected a number in the vector, got 'two'"},
      {"teleport Car (1)", "expected a vector of 2 to 4 numbers"},
      {"teleport Car (1,2,3,4,5)", "expected a vector of 2 to 4 numbers"},
      {"teleport Car (1,,3)", "expected a number in the vector"},
      {"teleport Car (1,2,1" + std::string(40, '0') + ")",
       "expected a number that fits a float in the vector"},
      {"wait 1" + std::string(400, '0') + ".5", "expected a number of at most 308 digits"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    ScenarioTokenizer::Result r = ScenarioTokenizer::Tokenize(line);
    EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
    // An error discards the words already read as well, so "teleport Car" does not come back as
    // half a command.
    EXPECT_TRUE(r.tokens.empty());
  }
}

// Dots separate steps, while slashes and #N stay within a step as children. The path below
// therefore has five: Canvas with its two children, MyUI, starsList with its two indices, color
// and a.
TEST(ScenarioQuery, SplitsPathsIntoSteps) {
  ScenarioQueryParse p = ScenarioQuery::Parse("Canvas/Panel/#2.MyUI.starsList[3][1].color.a");
  ASSERT_TRUE(p.query) << p.error;
  const ScenarioQuery& q = *p.query;
  ASSERT_EQ(q.steps.size(), 5u);
  EXPECT_EQ(q.steps[0].name, "Canvas");
  ASSERT_EQ(q.steps[0].children.size(), 2u);
  EXPECT_EQ(q.steps[0].children[0].name, "Panel");
  // An index of -1 marks a child sought by name; for #2 the index itself is 2.
  EXPECT_EQ(q.steps[0].children[0].index, -1);
  EXPECT_EQ(q.steps[0].children[1].index, 2);
  EXPECT_EQ(q.steps[2].name, "starsList");
  EXPECT_EQ(q.steps[2].indices, (std::vector<int>{3, 1}));
  EXPECT_EQ(q.TrailingComponent(), 'a');
  EXPECT_FALSE(q.IsSimpleName());
  EXPECT_EQ(q.source, "Canvas/Panel/#2.MyUI.starsList[3][1].color.a");

  EXPECT_TRUE(ScenarioQuery::Parse("scene").query->IsSimpleName());
  // A one-letter first word is an object name, never a component of nothing.
  EXPECT_EQ(ScenarioQuery::Parse("x").query->TrailingComponent(), 0);
  // A single letter after a dot is not enough: w gives 0, whereas the a above is reported.
  EXPECT_EQ(ScenarioQuery::Parse("Car.position.w").query->TrailingComponent(), 0);
}

// Each row breaks one rule of the path syntax, and the message must say what was expected at that
// spot.
TEST(ScenarioQuery, RejectsMalformedPaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"a..b", "expected a name between the dots"},      {"a.", "expected a name between the dots"},
      {"list[x]", "expected an index such as [0]"},      {"list[0", "expected an index such as [0]"},
      {"list[-1]", "expected an index such as [0]"},     {"list[0]b", "expected '.' or '[' after ']'"},
      {"A/#", "expected a child index such as #0"},      {"A/#b", "expected a child index such as #0"},
      {"A//B", "expected a child name or #N after '/'"}, {"/A", "expected a name before '/A'"},
      {"[0]", "expected a name before '[0]'"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    ScenarioQueryParse p = ScenarioQuery::Parse(text);
    EXPECT_FALSE(p.query);
    EXPECT_NE(p.error.find(message), std::string::npos) << p.error;
  }
}

}  // namespace
}  // namespace fc
