#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object_handle.hpp"

namespace fc {

// A named asset that a field points at: a template, a sound, a sprite, a mesh.
struct AssetName {
  std::string kind;
  std::string name;
  bool operator==(const AssetName&) const = default;
};

// A dynamically typed value: what reflection reads from and writes into fields, what operations take
// and return, and what scripts compare. Integers and floats stay apart so that an int field never
// silently takes 0.5.
class Value {
 public:
  using List = std::vector<Value>;
  using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, glm::vec2, glm::vec3,
                               glm::vec4, glm::quat, ObjectHandle, AssetName, List>;

  Value() = default;
  Value(bool b) : data_(b) {}
  Value(int i) : data_(int64_t{i}) {}
  Value(int64_t i) : data_(i) {}
  Value(float f) : data_(double{f}) {}
  Value(double d) : data_(d) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(glm::vec2 v) : data_(v) {}
  Value(glm::vec3 v) : data_(v) {}
  Value(glm::vec4 v) : data_(v) {}
  Value(glm::quat q) : data_(q) {}
  Value(ObjectHandle h) : data_(h) {}
  Value(AssetName a) : data_(std::move(a)) {}
  Value(List l) : data_(std::move(l)) {}

  const Storage& data() const { return data_; }
  bool IsNone() const { return std::holds_alternative<std::monostate>(data_); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(data_);
  }
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&data_);
  }

  // Conversions that succeed only where the meaning is kept: an integer reads as a float, a float with
  // no fraction reads as an integer, a vec3 reads as a color with alpha 1.
  bool ToBool(bool& out) const;
  bool ToInt(int64_t& out) const;
  bool ToDouble(double& out) const;
  bool ToVec2(glm::vec2& out) const;
  bool ToVec3(glm::vec3& out) const;
  bool ToVec4(glm::vec4& out) const;

  // The text a script or a failure message shows: numbers with up to six significant digits, vectors
  // as (x,y,z), references by the object's name (resolved by the caller through NameOf).
  std::string ToString() const;

 private:
  Storage data_;
};

std::string FormatNumber(double d);

// How a reference prints: the objects that handles name live in the scene layer above, which installs
// this when its first object is made. Until then a reference prints as "none".
using HandleNamer = std::string (*)(ObjectHandle handle);
void SetHandleNamer(HandleNamer namer);

}  // namespace fc
