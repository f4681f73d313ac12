#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

struct ScenarioQueryParse;

// A query as written in a script, split into its steps but not yet resolved: whether the first word
// names a component type, a class or an object is only known against the loaded scenes.
//
//   Canvas/Panel/#2.text          -> step "Canvas" with children {"Panel", #2}, then step "text"
//   MyGUIManager.mdStarsList[0].color.a -> steps "MyGUIManager", "mdStarsList"[0], "color", "a"
//   count FireScript              -> a count of the type "FireScript"
struct ScenarioQuery {
  // One child step of an object path: `/Name` or `/#N`.
  struct Child {
    std::string name;
    int index = -1;  // >= 0 for `/#N`
  };

  struct Step {
    std::string name;
    std::vector<Child> children;
    std::vector<int> indices;  // `[i]` after the name, in order
  };

  enum class Kind { Path, Count };

  Kind kind = Kind::Path;
  std::vector<Step> steps;
  std::string countType;  // for Kind::Count
  std::string source;     // the query as written, for reports

  // The component letter of a trailing `.x .y .z .r .g .b .a`, or 0. Whether it selects a component
  // or names a field (`static.MyCarInput.x`) is decided on resolution, by the value before it.
  [[nodiscard]] char TrailingComponent() const;

  // A single step without children or indices: a bare name such as an object or a scene.
  [[nodiscard]] bool IsSimpleName() const;

  // Parses a path query (not `count TYPE`, which is two tokens and built by the parser).
  [[nodiscard]] static ScenarioQueryParse Parse(std::string_view text);
};

struct ScenarioQueryParse {
  std::optional<ScenarioQuery> query;
  std::string error;  // what was expected, when query is empty
};

// A name that may instead be a query for the value (`@MyGameManager.coinSound`).
struct ScenarioNameOrQuery {
  std::string name;
  std::optional<ScenarioQuery> query;
};

}  // namespace fc
