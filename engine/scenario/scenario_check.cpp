/*
 * Decides whether a value read from the running game satisfies a scripted comparison. The
 * right-hand side is first brought into one form, from a script literal or from a query result,
 * and the rule applied then depends on the kind of that expected value. Query results on either
 * side go through the same normalization, so two queries compare in the same terms. Nothing is
 * kept between calls.
 */
#include "engine/scenario/scenario_check.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scenario/scenario_resolver.hpp"

namespace fc {

namespace {

// The margin is absolute up to magnitude 1 and relative above it: 1000000 and 1000002 differ by 2,
// more than the allowed 1.000002, so they are unequal. NaN equals nothing, itself included.
bool SameNumber(double a, double b) {
  return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

// For kinds without an order: Near returns the equality the caller worked out, and an ordering
// operator is false either way.
bool EqualOrNot(ScenarioOp op, bool equal) {
  if (op == ScenarioOp::Equal || op == ScenarioOp::Near) return equal;
  if (op == ScenarioOp::NotEqual) return !equal;
  return false;
}

bool Components(const Value& v, size_t n, float out[4]) {
  glm::vec4 c{0.0f};
  bool ok = false;
  if (n == 2) {
    glm::vec2 x;
    ok = v.ToVec2(x);
    c = glm::vec4(x, 0, 0);
  } else if (n == 3) {
    glm::vec3 x;
    ok = v.ToVec3(x);
    c = glm::vec4(x, 0);
  } else if (n == 4) {
    ok = v.ToVec4(c);
    if (!ok) {
      // A quaternion is laid out as x, y, z, w, so a four-component vector in a script must follow
      // that order.
      if (const glm::quat* q = v.Get<glm::quat>()) c = glm::vec4(q->x, q->y, q->z, q->w), ok = true;
    }
  }
  for (size_t i = 0; i < 4; ++i) out[i] = c[static_cast<glm::length_t>(i)];
  return ok;
}

}  // namespace

ScenarioCheck::Expected ScenarioCheck::FromLiteral(const ScenarioValue& value) {
  Expected e;
  e.text = value.text;
  switch (value.kind) {
    case ScenarioValue::Kind::Number:
      e.kind = Expected::Kind::Number;
      e.number = value.number;
      break;
    case ScenarioValue::Kind::Bool:
      e.kind = Expected::Kind::Bool;
      e.boolean = value.boolean;
      break;
    case ScenarioValue::Kind::None:
      e.kind = Expected::Kind::None;
      break;
    case ScenarioValue::Kind::Absent:
      e.kind = Expected::Kind::Absent;
      break;
    case ScenarioValue::Kind::Vector:
      e.kind = Expected::Kind::Vector;
      e.vector = value.vector;
      break;
    case ScenarioValue::Kind::Text:
    // An unread query would be compared by its spelling; one that has been read comes in through
    // FromResolved.
    case ScenarioValue::Kind::Query:
      e.kind = Expected::Kind::Text;
      break;
  }
  return e;
}

ScenarioCheck::Expected ScenarioCheck::FromResolved(const ScenarioResolved& resolved) {
  Expected e;
  if (resolved.absent) {
    e.kind = Expected::Kind::Absent;
    e.text = "absent";
    return e;
  }
  Value v = ScenarioResolver::Normalize(resolved.value);
  e.text = v.ToString();
  float c[4];
  if (v.IsNone()) {
    e.kind = Expected::Kind::None;
  } else if (const bool* b = v.Get<bool>()) {
    e.kind = Expected::Kind::Bool;
    e.boolean = *b;
  } else if (v.ToDouble(e.number)) {
    e.kind = Expected::Kind::Number;
  } else if (v.Is<glm::vec2>() && Components(v, 2, c)) {
    e.kind = Expected::Kind::Vector, e.vector.assign(c, c + 2);
  } else if (v.Is<glm::vec3>() && Components(v, 3, c)) {
    e.kind = Expected::Kind::Vector, e.vector.assign(c, c + 3);
  } else if ((v.Is<glm::vec4>() || v.Is<glm::quat>()) && Components(v, 4, c)) {
    e.kind = Expected::Kind::Vector, e.vector.assign(c, c + 4);
  } else {
    e.kind = Expected::Kind::Text;
  }
  return e;
}

bool ScenarioCheck::Holds(const ScenarioResolved& actual, ScenarioOp op, const Expected& e,
                          double tolerance) {
  // A failed read satisfies no operator, not even `!=`, so a wrong query cannot pass as a
  // difference.
  if (!actual.ok) return false;
  if (e.kind == Expected::Kind::Absent) return EqualOrNot(op, actual.absent);
  // A missing saved value differs from everything but `absent`.
  if (actual.absent) return op == ScenarioOp::NotEqual;
  const Value v = ScenarioResolver::Normalize(actual.value);
  const std::string text = v.ToString();
  if (op == ScenarioOp::Contains) return text.find(e.text) != std::string::npos;
  switch (e.kind) {
    case Expected::Kind::Absent:
      return false;
    case Expected::Kind::None:
      return EqualOrNot(op, v.IsNone());
    case Expected::Kind::Bool: {
      bool b = false;
      return EqualOrNot(op, v.ToBool(b) && b == e.boolean);
    }
    case Expected::Kind::Number: {
      double d = 0.0;
      // A boolean never equals a number, so `true == 1` fails and `true != 1` holds.
      if (v.Is<bool>() || !v.ToDouble(d)) return op == ScenarioOp::NotEqual;
      const bool same = SameNumber(d, e.number);
      switch (op) {
        case ScenarioOp::Equal:
          return same;
        case ScenarioOp::NotEqual:
          return !same;
        case ScenarioOp::Less:
          // Strict orders leave out values within rounding and inclusive ones take them in: a
          // field holding 0.3f is slightly above 0.3, yet `> 0.3` fails and `<= 0.3` holds.
          return d < e.number && !same;
        case ScenarioOp::LessEqual:
          return d <= e.number || same;
        case ScenarioOp::Greater:
          return d > e.number && !same;
        case ScenarioOp::GreaterEqual:
          return d >= e.number || same;
        case ScenarioOp::Near:
          return std::abs(d - e.number) <= tolerance;
        case ScenarioOp::Contains:
          return false;
      }
      return false;
    }
    case Expected::Kind::Vector: {
      float c[4];
      // A value without this number of components is simply different: `!=` holds and the other
      // operators fail.
      if (!Components(v, e.vector.size(), c)) return op == ScenarioOp::NotEqual;
      bool same = true;
      for (size_t i = 0; i < e.vector.size(); ++i) {
        // The tolerance applies to each component, not to the distance: with 0.1, an offset of
        // (0.09, 0.09) passes.
        const bool close = op == ScenarioOp::Near ? std::abs(c[i] - e.vector[i]) <= tolerance
                                                  : SameNumber(c[i], e.vector[i]);
        same = same && close;
      }
      return EqualOrNot(op, same);
    }
    case Expected::Kind::Text:
      return EqualOrNot(op, text == e.text);
  }
  return false;
}

std::string ScenarioCheck::Got(const ScenarioResolved& actual) {
  if (!actual.ok) return actual.error;
  if (actual.absent) return "absent";
  return ScenarioResolver::Describe(actual.value);
}

}  // namespace fc
