#include "engine/core/json_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace fc {

namespace {

// Line and column of the byte at offset.
void Locate(std::string_view text, size_t offset, JsonTextError& error) {
  offset = std::min(offset, text.size());
  error.line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++error.line;
      lineStart = i + 1;
    }
  }
  error.column = static_cast<int>(offset - lineStart) + 1;
}

bool Fail(std::string_view text, size_t offset, std::string expected, JsonTextError& error) {
  Locate(text, offset, error);
  error.expected = std::move(expected);
  return false;
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One pass over the text outside its strings: the nesting depth and numbers too large for a double.
// Syntax is left to the parser; this only looks for what the parser handles badly.
bool Prescan(std::string_view text, JsonTextError& error) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        return Fail(text, i, "data nested at most " + std::to_string(kMaxJsonDepth) + " deep", error);
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i;
      while (end < text.size() && IsNumberChar(text[end])) ++end;
      const std::string number(text.substr(i, end - i));
      errno = 0;
      const double value = std::strtod(number.c_str(), nullptr);
      if (std::isinf(value) || (errno == ERANGE && std::abs(value) > 1.0)) {
        return Fail(text, i, "a number within the range of a double, not " + number.substr(0, 40), error);
      }
      i = end - 1;
    }
  }
  return true;
}

}  // namespace

std::string JsonTextError::Where() const {
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string JsonTextError::ToString() const {
  return Where() + ": expected " + expected;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error) {
  if (!Prescan(text, error)) return false;
  // The parser reports by exception; it is caught here at the edge and never reaches per-frame code.
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts from 1 and points at the character that did not fit.
    // The message reads "parse error at line L, column C: WHAT"; the place is ours to say.
    const std::string what = e.what();
    const size_t column = what.find("column ");
    const size_t colon = column == std::string::npos ? column : what.find(": ", column);
    return Fail(text, e.byte > 0 ? e.byte - 1 : 0,
                "valid JSON (" + (colon == std::string::npos ? what : what.substr(colon + 2)) + ")", error);
  } catch (const nlohmann::json::exception& e) {
    return Fail(text, 0, std::string("valid JSON (") + e.what() + ")", error);
  }
  return true;
}

}  // namespace fc
