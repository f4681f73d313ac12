/*
 * Turns one script line into typed tokens in a single left-to-right scan. A quoted text is read
 * character by character; anything else is cut at the next blank and then tried as vector,
 * boolean, none, absent and number in that order, with a plain word as the fallback. ParseNumber
 * serves both whole tokens and the parts of a vector. The first error ends the scan: the tokens
 * gathered so far are dropped, and the result carries a message that starts with a 1-based column.
 */
#include "engine/scenario/scenario_tokenizer.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fc {

const char* ScenarioTokenKindName(ScenarioToken::Kind kind) {
  switch (kind) {
    case ScenarioToken::Kind::Word:
      return "word";
    case ScenarioToken::Kind::Text:
      return "text";
    case ScenarioToken::Kind::Number:
      return "number";
    case ScenarioToken::Kind::Bool:
      return "boolean";
    case ScenarioToken::Kind::None:
      return "none";
    case ScenarioToken::Kind::Absent:
      return "absent";
    case ScenarioToken::Kind::Vector:
      return "vector";
  }
  return "token";
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Blank-only input makes the two ends meet and gives an empty string.
std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// A vector token: `(x,y,z)` or `(r,g,b,a)`, numbers only, no blanks inside.
bool ParseVector(std::string_view word, std::vector<float>& out, std::string& error) {
  // Tokenize has already checked both parentheses, so one character can come off each end. `()`
  // leaves an empty part, which ParseNumber rejects.
  std::string_view inner = word.substr(1, word.size() - 2);
  out.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t comma = inner.find(',', start);
    std::string_view part =
        inner.substr(start, comma == std::string_view::npos ? inner.size() - start : comma - start);
    double value = 0.0;
    bool integral = false;
    if (!ScenarioTokenizer::ParseNumber(part, value, integral)) {
      error = "expected a number in the vector, got '" + std::string(part) + "'";
      return false;
    }
    // Beyond a float's range the part would become infinity and poison every position it reaches.
    if (std::abs(value) > std::numeric_limits<float>::max()) {
      error = "expected a number that fits a float in the vector, got '" + std::string(part) + "'";
      return false;
    }
    out.push_back(static_cast<float>(value));
    if (comma == std::string_view::npos) break;
    // After a trailing comma, as in `(1,2,)`, this equals the length of `inner`; the next part is
    // then empty and fails as a number.
    start = comma + 1;
  }
  if (out.size() < 2 || out.size() > 4) {
    error = "expected a vector of 2 to 4 numbers such as (1,2,3)";
    return false;
  }
  return true;
}

}  // namespace

// Scans sign, digits, point and digits by hand, so exponents, hex and `inf`, which strtod would
// take, are refused. The outputs are written only on success.
bool ScenarioTokenizer::ParseNumber(std::string_view word, double& value, bool& integral) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
  std::size_t digitsBefore = 0;
  while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
    ++i;
    ++digitsBefore;
  }
  std::size_t digitsAfter = 0;
  bool fraction = false;
  if (i < word.size() && word[i] == '.') {
    fraction = true;
    ++i;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
      ++i;
      ++digitsAfter;
    }
  }
  // Leftover characters fail (`1e5` stops at the `e`), as do a lone sign and a point without
  // digits after it (`5.`). An empty word also ends here, before `word[0]` is read below.
  if (i != word.size() || digitsBefore + digitsAfter == 0 || (fraction && digitsAfter == 0)) return false;
  // strtod needs a terminated string; the word is short, so a copy costs nothing.
  std::string copy(word[0] == '+' ? word.substr(1) : word);
  // Too many digits give infinity here and still count as parsed, so callers check the range
  // themselves.
  value = std::strtod(copy.c_str(), nullptr);
  integral = !fraction;
  return true;
}

ScenarioTokenizer::Result ScenarioTokenizer::Tokenize(std::string_view line) {
  Result result;
  std::size_t contentEnd = line.size();
  std::size_t i = 0;
  // Only records the error; each caller must return right after it.
  auto fail = [&](std::size_t at, std::string message) {
    result.error = "column " + std::to_string(at + 1) + ": " + std::move(message);
    result.tokens.clear();
  };
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') {
      contentEnd = i;
      break;
    }
    ScenarioToken token;
    token.column = static_cast<int>(i) + 1;
    if (line[i] == '"') {
      std::size_t open = i++;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i];
        if (c == '\\') {
          if (i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            token.text.push_back(line[i + 1]);
            i += 2;
            continue;
          }
          fail(i, "expected \\\" or \\\\ after a backslash in a text");
          return result;
        }
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        token.text.push_back(c);
        ++i;
      }
      // The loop above also ends when the line runs out; the column then points at the opening
      // quote, not at the line's end.
      if (!closed) {
        fail(open, "expected a closing \" for the text");
        return result;
      }
      // Without this, `"a"b` would split into two tokens.
      if (i < line.size() && !IsBlank(line[i])) {
        fail(i, "expected a blank after the closing \" of a text");
        return result;
      }
      // Quoted content skips the classification below, so `"true"` and `"5"` stay texts.
      token.kind = ScenarioToken::Kind::Text;
      result.tokens.push_back(std::move(token));
      continue;
    }
    std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    std::string_view word = line.substr(start, i - start);
    token.text = std::string(word);
    if (word.front() == '(') {
      if (word.back() != ')' || word.size() < 2) {
        fail(start, "expected a vector written without blanks, such as (1,2,3)");
        return result;
      }
      std::string error;
      if (!ParseVector(word, token.vector, error)) {
        // The column is that of the opening parenthesis, even when a later part is the bad one.
        fail(start, error);
        return result;
      }
      token.kind = ScenarioToken::Kind::Vector;
    } else if (word == "true" || word == "false") {
      token.kind = ScenarioToken::Kind::Bool;
      token.boolean = word == "true";
    } else if (word == "none") {
      token.kind = ScenarioToken::Kind::None;
    } else if (word == "absent") {
      token.kind = ScenarioToken::Kind::Absent;
    } else if (ParseNumber(word, token.number, token.integral)) {
      if (!std::isfinite(token.number)) {
        fail(start, "expected a number of at most 308 digits before the point");
        return result;
      }
      token.kind = ScenarioToken::Kind::Number;
    } else {
      token.kind = ScenarioToken::Kind::Word;
    }
    result.tokens.push_back(std::move(token));
  }
  // Cutting at `contentEnd` rather than at the first `#` keeps a `#` that belongs to a word or a
  // quoted text.
  result.source = Trim(line.substr(0, contentEnd));
  return result;
}

}  // namespace fc
