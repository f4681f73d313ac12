#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/value.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/type_info.hpp"

namespace fc {

// How one C++ field type reads from data and converts to and from script values. Each specialisation
// has TypeName(), ToValue, FromValue and FromJson; FromJson reports what it expected through the loader.
template <class T, class Enable = void>
struct FieldTraits;

// Names for an enumeration's values in data, e.g. "easeInSine". Specialise with a static `names` array
// in enumeration order; without one, data gives the number.
template <class E>
struct EnumNames;

// The readers of single data values. They live in field_traits.cpp, the one file of this layer that
// parses field values, so that every component's reflection does not compile the JSON parser.
namespace data {
bool ReadBool(bool& out, const nlohmann::json& j, FieldLoader& l);
bool ReadInteger(int64_t& out, const nlohmann::json& j, FieldLoader& l);
// Reports that an integer is outside what the field holds; answers false.
bool FailOutOfRange(FieldLoader& l, intmax_t min, uintmax_t max);
// Whether a number is finite and within a float's range.
bool FitsFloat(double d);
// A finite number.
bool ReadNumber(double& out, const nlohmann::json& j, FieldLoader& l);
bool ReadText(std::string& out, const nlohmann::json& j, FieldLoader& l);
// An array of minCount to count numbers; `what` is the failure's expectation.
bool ReadFloats(float* out, int count, int minCount, const nlohmann::json& j, FieldLoader& l,
                const char* what);
// An enumeration by number or, where it has names, by name; `names` may be empty.
bool ReadEnum(int64_t& out, const nlohmann::json& j, FieldLoader& l, const char* const* names,
              size_t nameCount);
// An object path of the file being built, or null (out stays nullptr). `path` is the text as written.
bool ReadObjectPath(GameObject*& out, std::string& path, const nlohmann::json& j, FieldLoader& l);
// An asset's name, or null (isNull).
bool ReadAssetName(std::string& name, bool& isNull, const nlohmann::json& j, FieldLoader& l,
                   const char* kind);
// A list's length (false, with the failure reported, if the value is no array) and its items.
bool ReadListSize(size_t& count, const nlohmann::json& j, FieldLoader& l);
const nlohmann::json& ListItem(const nlohmann::json& j, size_t index);
// An object's entries in order (false, with `expected` reported, if the value is no object); visit
// answers false to stop, having reported why.
bool ReadObjectEntries(const nlohmann::json& j, FieldLoader& l, const std::string& expected,
                       const std::function<bool(const std::string& key, const nlohmann::json& value)>& visit);
}  // namespace data

template <>
struct FieldTraits<bool> {
  static const char* TypeName() { return "bool"; }
  static Value ToValue(bool b) { return b; }
  static bool FromValue(bool& out, const Value& v) { return v.ToBool(out); }
  static bool FromJson(bool& out, const nlohmann::json& j, FieldLoader& l) {
    return data::ReadBool(out, j, l);
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const char* TypeName() { return "int"; }
  static Value ToValue(T i) { return Value(static_cast<int64_t>(i)); }
  static bool FromValue(T& out, const Value& v) {
    int64_t i;
    // A value the field cannot hold is refused rather than wrapped into another number.
    if (!v.ToInt(i) || !std::in_range<T>(i)) return false;
    out = static_cast<T>(i);
    return true;
  }
  static bool FromJson(T& out, const nlohmann::json& j, FieldLoader& l) {
    int64_t i;
    if (!data::ReadInteger(i, j, l)) return false;
    // A value the field cannot hold is refused rather than wrapped into another number.
    if (!std::in_range<T>(i))
      return data::FailOutOfRange(l, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    out = static_cast<T>(i);
    return true;
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* TypeName() { return "float"; }
  static Value ToValue(T f) { return Value(static_cast<double>(f)); }
  static bool FromValue(T& out, const Value& v) {
    double d;
    if (!v.ToDouble(d) || !Fits(d)) return false;
    out = static_cast<T>(d);
    return true;
  }
  static bool FromJson(T& out, const nlohmann::json& j, FieldLoader& l) {
    double d;
    if (!data::ReadNumber(d, j, l)) return false;
    if (!Fits(d)) return l.Fail("a number that fits a float (at most 3.4e38)"), false;
    out = static_cast<T>(d);
    return true;
  }
  // The check looks at the value as the field will hold it: 1e39 is a fine double but an infinite float.
  static bool Fits(double d) { return !std::is_same_v<T, float> || data::FitsFloat(d); }
};

template <>
struct FieldTraits<std::string> {
  static const char* TypeName() { return "string"; }
  static Value ToValue(const std::string& s) { return s; }
  static bool FromValue(std::string& out, const Value& v) {
    if (auto* s = v.Get<std::string>()) return out = *s, true;
    return false;
  }
  static bool FromJson(std::string& out, const nlohmann::json& j, FieldLoader& l) {
    return data::ReadText(out, j, l);
  }
};

template <>
struct FieldTraits<glm::vec2> {
  static const char* TypeName() { return "vec2"; }
  static Value ToValue(glm::vec2 v) { return v; }
  static bool FromValue(glm::vec2& out, const Value& v) { return v.ToVec2(out); }
  static bool FromJson(glm::vec2& out, const nlohmann::json& j, FieldLoader& l) {
    return data::ReadFloats(&out.x, 2, 2, j, l, "an array of 2 numbers");
  }
};

template <>
struct FieldTraits<glm::vec3> {
  static const char* TypeName() { return "vec3"; }
  static Value ToValue(glm::vec3 v) { return v; }
  static bool FromValue(glm::vec3& out, const Value& v) { return v.ToVec3(out); }
  static bool FromJson(glm::vec3& out, const nlohmann::json& j, FieldLoader& l) {
    return data::ReadFloats(&out.x, 3, 3, j, l, "an array of 3 numbers");
  }
};

// Colors and other 4-vectors: [r, g, b] or [r, g, b, a] (alpha 1 when left out), 0 to 1.
template <>
struct FieldTraits<glm::vec4> {
  static const char* TypeName() { return "color"; }
  static Value ToValue(glm::vec4 v) { return v; }
  static bool FromValue(glm::vec4& out, const Value& v) { return v.ToVec4(out); }
  static bool FromJson(glm::vec4& out, const nlohmann::json& j, FieldLoader& l) {
    glm::vec4 c{1.0f};
    if (!data::ReadFloats(&c.x, 4, 3, j, l, "an array of 3 or 4 numbers")) return false;
    out = c;
    return true;
  }
};

// Rotations are written in data as Euler angles in degrees.
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);
template <>
struct FieldTraits<glm::quat> {
  static const char* TypeName() { return "rotation"; }
  static Value ToValue(glm::quat q) { return EulerFromQuat(q); }
  static bool FromValue(glm::quat& out, const Value& v) {
    glm::vec3 e;
    if (v.ToVec3(e)) return out = QuatFromEuler(e), true;
    if (auto* q = v.Get<glm::quat>()) return out = *q, true;
    return false;
  }
  static bool FromJson(glm::quat& out, const nlohmann::json& j, FieldLoader& l) {
    glm::vec3 e;
    if (!data::ReadFloats(&e.x, 3, 3, j, l, "Euler angles in degrees, an array of 3 numbers")) return false;
    out = QuatFromEuler(e);
    return true;
  }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* TypeName() { return "enum"; }
  static Value ToValue(E e) {
    if constexpr (requires { EnumNames<E>::names; }) {
      auto i = static_cast<size_t>(e);
      if (i < std::size(EnumNames<E>::names)) return std::string(EnumNames<E>::names[i]);
    }
    return Value(static_cast<int64_t>(e));
  }
  static bool FromValue(E& out, const Value& v) {
    int64_t i;
    if (v.ToInt(i)) {
      if constexpr (requires { EnumNames<E>::names; }) {
        if (i < 0 || i >= static_cast<int64_t>(std::size(EnumNames<E>::names))) return false;
      }
      return out = static_cast<E>(i), true;
    }
    if constexpr (requires { EnumNames<E>::names; }) {
      if (auto* s = v.Get<std::string>()) {
        for (size_t k = 0; k < std::size(EnumNames<E>::names); ++k)
          if (*s == EnumNames<E>::names[k]) return out = static_cast<E>(k), true;
      }
    }
    return false;
  }
  static bool FromJson(E& out, const nlohmann::json& j, FieldLoader& l) {
    int64_t i;
    bool ok;
    if constexpr (requires { EnumNames<E>::names; })
      ok = data::ReadEnum(i, j, l, std::data(EnumNames<E>::names), std::size(EnumNames<E>::names));
    else
      ok = data::ReadEnum(i, j, l, nullptr, 0);
    if (ok) out = static_cast<E>(i);
    return ok;
  }
};

// References to objects of the same tree are written as paths; a component reference names the object
// that carries it. null leaves the reference empty.
template <>
struct FieldTraits<Ref<GameObject>> {
  static const char* TypeName() { return "object"; }
  static Value ToValue(const Ref<GameObject>& r) { return r ? Value(r.handle()) : Value(); }
  static bool FromValue(Ref<GameObject>& out, const Value& v) {
    if (v.IsNone()) return out = nullptr, true;
    if (auto* h = v.Get<ObjectHandle>()) {
      Object* o = Object::Resolve(*h);
      if (auto* go = dynamic_cast<GameObject*>(o)) return out = go, true;
      if (auto* c = dynamic_cast<Component*>(o)) return out = &c->gameObject(), true;
    }
    return false;
  }
  static bool FromJson(Ref<GameObject>& out, const nlohmann::json& j, FieldLoader& l) {
    GameObject* go = nullptr;
    std::string path;
    if (!data::ReadObjectPath(go, path, j, l)) return false;
    out = go;
    return true;
  }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static const char* TypeName() { return "component"; }
  static Value ToValue(const Ref<T>& r) { return r ? Value(r.handle()) : Value(); }
  static bool FromValue(Ref<T>& out, const Value& v) {
    if (v.IsNone()) return out = nullptr, true;
    if (auto* h = v.Get<ObjectHandle>()) {
      Object* o = Object::Resolve(*h);
      if (auto* t = dynamic_cast<T*>(o)) return out = t, true;
      if (auto* go = dynamic_cast<GameObject*>(o))
        if (T* t = go->GetComponent<T>()) return out = t, true;
    }
    return false;
  }
  static bool FromJson(Ref<T>& out, const nlohmann::json& j, FieldLoader& l) {
    GameObject* go = nullptr;
    std::string path;
    if (!data::ReadObjectPath(go, path, j, l)) return false;
    if (!go) return out = nullptr, true;
    T* t = go->GetComponent<T>();
    if (!t) return l.Fail("an object that carries the referenced component: \"" + path + "\""), false;
    out = t;
    return true;
  }
};

template <class A>
struct FieldTraits<Asset<A>> {
  static const char* TypeName() { return AssetTraits<A>::kKind; }
  static Value ToValue(const Asset<A>& a) {
    return a ? Value(AssetName{AssetTraits<A>::kKind, a.name()}) : Value();
  }
  static bool FromValue(Asset<A>& out, const Value& v);
  static bool FromJson(Asset<A>& out, const nlohmann::json& j, FieldLoader& l);
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string TypeName() { return std::string("list of ") + FieldTraits<T>::TypeName(); }
  static Value ToValue(const std::vector<T>& list) {
    Value::List values;
    values.reserve(list.size());
    if constexpr (std::is_same_v<T, bool>) {
      for (bool b : list) values.push_back(FieldTraits<bool>::ToValue(b));
    } else {
      for (const T& item : list) values.push_back(FieldTraits<T>::ToValue(item));
    }
    return values;
  }
  static bool FromValue(std::vector<T>& out, const Value& v) {
    auto* list = v.Get<Value::List>();
    if (!list) return false;
    std::vector<T> result(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
      T item{};
      if (!FieldTraits<T>::FromValue(item, (*list)[i])) return false;
      result[i] = std::move(item);
    }
    out = std::move(result);
    return true;
  }
  static bool FromJson(std::vector<T>& out, const nlohmann::json& j, FieldLoader& l) {
    size_t count = 0;
    if (!data::ReadListSize(count, j, l)) return false;
    std::vector<T> result(count);
    for (size_t i = 0; i < count; ++i) {
      T item{};
      l.PushIndex(i);
      bool ok = FieldTraits<T>::FromJson(item, data::ListItem(j, i), l);
      l.PopIndex();
      if (!ok) return false;
      result[i] = std::move(item);
    }
    out = std::move(result);
    return true;
  }
};

}  // namespace fc
