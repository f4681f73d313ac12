#include "engine/core/json_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <type_traits>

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

// Builds the document as the parser's own builder does, and keeps the first error the parser reports.
// The parser hands its errors over as exception objects that are never thrown, so a build without
// exceptions (the browser's) reads bad data as well as any other.
struct ParseErrorRecorder : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  explicit ParseErrorRecorder(nlohmann::json& result) : json_sax_dom_parser(result, false) {}

  template <class Exception>
  bool parse_error(std::size_t at, const std::string& lastToken, const Exception& e) {
    if (message.empty()) {
      syntax = std::is_same_v<Exception, nlohmann::json::parse_error>;
      position = at;
      message = e.what();
    }
    return json_sax_dom_parser::parse_error(at, lastToken, e);
  }

  bool syntax = false;
  std::size_t position = 0;
  std::string message;
};

}  // namespace

std::string JsonTextError::Where() const {
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string JsonTextError::ToString() const {
  return Where() + ": expected " + expected;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error) {
  if (!Prescan(text, error)) return false;
  ParseErrorRecorder builder(out);
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return true;
  if (!builder.syntax) return Fail(text, 0, "valid JSON (" + builder.message + ")", error);
  // The position counts from 1 and points at the character that did not fit.
  // The message reads "parse error at line L, column C: WHAT"; the place is ours to say.
  const std::string& what = builder.message;
  const size_t column = what.find("column ");
  const size_t colon = column == std::string::npos ? column : what.find(": ", column);
  return Fail(text, builder.position > 0 ? builder.position - 1 : 0,
              "valid JSON (" + (colon == std::string::npos ? what : what.substr(colon + 2)) + ")", error);
}

}  // namespace fc
