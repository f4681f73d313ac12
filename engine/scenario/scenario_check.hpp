#pragma once

#include <string>

#include "engine/core/value.hpp"
#include "engine/scenario/scenario_command.hpp"

namespace fc {

struct ScenarioResolved;

// The comparisons of `expect` and `until`. Numbers are equal to single precision, since fields hold
// floats and scripts write decimals; `~=` takes its own tolerance. References compare by their object's
// name, lists by their length.
class ScenarioCheck {
 public:
  // What the script compares with, after any `@QUERY` on the right has been read.
  struct Expected {
    enum class Kind { Number, Bool, Text, None, Absent, Vector };
    Kind kind = Kind::Text;
    double number = 0.0;
    bool boolean = false;
    std::string text;
    std::vector<float> vector;
  };

  static Expected FromLiteral(const ScenarioValue& value);
  // A value read by `@QUERY`, in the same terms.
  static Expected FromResolved(const ScenarioResolved& resolved);

  // Whether `actual OP expected` holds. When it cannot be told (an ordering of texts), it does not.
  [[nodiscard]] static bool Holds(const ScenarioResolved& actual, ScenarioOp op, const Expected& expected,
                                  double tolerance);

  // How the actual value reads after `-- got`.
  static std::string Got(const ScenarioResolved& actual);
};

}  // namespace fc
