/*
 * Splits a textual path query into steps, each holding a name, an optional child path and optional
 * indices, without looking at any scene. Parse cuts the text at dots, then each part at its first
 * bracket and the remaining head at slashes. The first malformed piece ends parsing with an error
 * and leaves the result's query empty. The two member tests then classify a parsed query by its
 * shape alone.
 */
#include "engine/scenario/scenario_query.hpp"

#include <cctype>

namespace fc {

namespace {

// Nine digits at most keeps the value at 999999999 or below, which fits a 32-bit int. Signs and
// blanks are rejected, and `out` keeps its old value on failure.
bool ParseIndex(std::string_view digits, int& out) {
  if (digits.empty() || digits.size() > 9) return false;
  int value = 0;
  for (char c : digits) {
    // The cast matters because isdigit is undefined for negative char values, which non-ASCII
    // bytes can have.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

// Splits at `sep`, ignoring separators inside `[...]` so that an index never splits a step.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    // A stray ']' must not push the depth below zero, or later separators would no longer split.
    if (text[i] == ']' && depth > 0) --depth;
    if (text[i] == sep && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The tail is pushed even when empty, so there is at least one part and front() is valid for
  // callers. `a..b` gives an empty middle part, which Parse reports.
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

char ScenarioQuery::TrailingComponent() const {
  if (kind != Kind::Path || steps.size() < 2) return 0;
  const Step& last = steps.back();
  if (last.name.size() != 1 || !last.children.empty() || !last.indices.empty()) return 0;
  switch (last.name[0]) {
    case 'x':
    case 'y':
    case 'z':
    case 'r':
    case 'g':
    case 'b':
    case 'a':
      return last.name[0];
    default:
      return 0;
  }
}

bool ScenarioQuery::IsSimpleName() const {
  return kind == Kind::Path && steps.size() == 1 && steps[0].children.empty() && steps[0].indices.empty();
}

ScenarioQueryParse ScenarioQuery::Parse(std::string_view text) {
  ScenarioQueryParse result;
  if (text.empty()) {
    result.error = "expected a query";
    return result;
  }
  ScenarioQuery query;
  query.source = std::string(text);
  for (std::string_view part : Split(text, '.')) {
    if (part.empty()) {
      result.error = "expected a name between the dots of '" + std::string(text) + "'";
      return result;
    }
    Step step;
    // Indices come last: `list[2]` or `grid[1][0]`.
    std::size_t bracket = part.find('[');
    // Without a bracket the position is npos and substr yields the whole part.
    std::string_view head = part.substr(0, bracket);
    while (bracket != std::string_view::npos) {
      std::size_t close = part.find(']', bracket);
      int index = 0;
      if (close == std::string_view::npos ||
          !ParseIndex(part.substr(bracket + 1, close - bracket - 1), index)) {
        result.error = "expected an index such as [0] in '" + std::string(part) + "'";
        return result;
      }
      step.indices.push_back(index);
      if (close + 1 < part.size() && part[close + 1] != '[') {
        result.error = "expected '.' or '[' after ']' in '" + std::string(part) + "'";
        return result;
      }
      // For `grid[1][0]` the first ']' is at 6, so the loop goes on at 7; the second is at 9, the
      // last character, which ends it.
      bracket = close + 1 < part.size() ? close + 1 : std::string_view::npos;
    }
    std::vector<std::string_view> names = Split(head, '/');
    if (names.front().empty()) {
      result.error = "expected a name before '" + std::string(part.substr(names.front().size())) + "'";
      return result;
    }
    step.name = std::string(names.front());
    for (std::size_t i = 1; i < names.size(); ++i) {
      std::string_view child = names[i];
      Child c;
      if (child.empty()) {
        result.error = "expected a child name or #N after '/' in '" + std::string(part) + "'";
        return result;
      }
      if (child.front() == '#') {
        // A plain name leaves index at -1, which is how a reader tells `/Name` from `/#N`.
        if (!ParseIndex(child.substr(1), c.index)) {
          result.error = "expected a child index such as #0 in '" + std::string(part) + "'";
          return result;
        }
      } else {
        c.name = std::string(child);
      }
      step.children.push_back(std::move(c));
    }
    query.steps.push_back(std::move(step));
  }
  result.query = std::move(query);
  return result;
}

}  // namespace fc
