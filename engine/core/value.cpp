/*
 * Converts a dynamic value to a requested type and prints it as text. Each conversion tries the
 * exact stored type first, then the few others it accepts; on failure it returns false and leaves
 * `out` unchanged. ToString picks a printer by the stored type and asks the installed namer about
 * object handles.
 */
#include "engine/core/value.hpp"

#include <cmath>
#include <cstdio>

namespace fc {

bool Value::ToBool(bool& out) const {
  if (auto* b = Get<bool>()) {
    out = *b;
    return true;
  }
  return false;
}

bool Value::ToInt(int64_t& out) const {
  if (auto* i = Get<int64_t>()) {
    out = *i;
    return true;
  }
  if (auto* d = Get<double>()) {
    // 9.0e15 lies just under 2^53, up to which a double holds every integer exactly. 3.0 becomes 3
    // and 3.5 is refused; NaN fails the equality and infinity the size test.
    if (std::floor(*d) == *d && std::abs(*d) < 9.0e15) {
      out = static_cast<int64_t>(*d);
      return true;
    }
  }
  return false;
}

bool Value::ToDouble(double& out) const {
  if (auto* d = Get<double>()) {
    out = *d;
    return true;
  }
  if (auto* i = Get<int64_t>()) {
    out = static_cast<double>(*i);
    return true;
  }
  return false;
}

bool Value::ToVec2(glm::vec2& out) const {
  if (auto* v = Get<glm::vec2>()) {
    out = *v;
    return true;
  }
  if (auto* v = Get<glm::vec3>()) {
    // Drops z; ToVec3 goes the other way with z = 0.
    out = glm::vec2(*v);
    return true;
  }
  return false;
}

bool Value::ToVec3(glm::vec3& out) const {
  if (auto* v = Get<glm::vec3>()) {
    out = *v;
    return true;
  }
  if (auto* v = Get<glm::vec2>()) {
    out = glm::vec3(*v, 0.0f);
    return true;
  }
  return false;
}

bool Value::ToVec4(glm::vec4& out) const {
  if (auto* v = Get<glm::vec4>()) {
    out = *v;
    return true;
  }
  if (auto* v = Get<glm::vec3>()) {
    out = glm::vec4(*v, 1.0f);
    return true;
  }
  return false;
}

std::string FormatNumber(double d) {
  // Also catches -0.0, which equals 0.0 but would print as "-0".
  if (d == 0.0) return "0";
  char buffer[64];
  // Six digits hide float noise: 0.1f widened to a double prints as "0.1", while 1234567 prints as
  // "1.23457e+06".
  std::snprintf(buffer, sizeof buffer, "%.6g", d);
  return buffer;
}

namespace {

// Reads `n` floats in a row from `v`, so the caller must pass components that lie next to each
// other.
std::string FormatVector(const float* v, int n) {
  std::string s = "(";
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += FormatNumber(v[i]);
  }
  return s + ")";
}

}  // namespace

namespace {
HandleNamer handleNamer = nullptr;
}

void SetHandleNamer(HandleNamer namer) {
  handleNamer = namer;
}

std::string Value::ToString() const {
  // std::visit needs a match for each alternative of Storage, so a type added there needs an
  // overload here.
  struct Printer {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return FormatNumber(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(glm::vec2 v) const { return FormatVector(&v.x, 2); }
    std::string operator()(glm::vec3 v) const { return FormatVector(&v.x, 3); }
    std::string operator()(glm::vec4 v) const { return FormatVector(&v.x, 4); }
    std::string operator()(glm::quat q) const {
      // Copied by name, so the text reads x, y, z, w whatever order glm stores them in.
      float v[4] = {q.x, q.y, q.z, q.w};
      return FormatVector(v, 4);
    }
    std::string operator()(ObjectHandle h) const { return handleNamer ? handleNamer(h) : "none"; }
    std::string operator()(const AssetName& a) const { return a.name.empty() ? "none" : a.name; }
    // A list prints as its element count, not its items.
    std::string operator()(const List& l) const { return std::to_string(l.size()); }
  };
  return std::visit(Printer{}, data_);
}

}  // namespace fc
