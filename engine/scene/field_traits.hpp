#pragma once

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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

template <>
struct FieldTraits<bool> {
  static const char* TypeName() { return "bool"; }
  static Value ToValue(bool b) { return b; }
  static bool FromValue(bool& out, const Value& v) { return v.ToBool(out); }
  static bool FromJson(bool& out, const nlohmann::json& j, FieldLoader& l) {
    if (!j.is_boolean()) return l.Fail("a boolean (true or false)"), false;
    out = j.get<bool>();
    return true;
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
    if (!j.is_number_integer()) return l.Fail("an integer"), false;
    out = j.get<T>();
    return true;
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* TypeName() { return "float"; }
  static Value ToValue(T f) { return Value(static_cast<double>(f)); }
  static bool FromValue(T& out, const Value& v) {
    double d;
    if (!v.ToDouble(d)) return false;
    out = static_cast<T>(d);
    return true;
  }
  static bool FromJson(T& out, const nlohmann::json& j, FieldLoader& l) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) return l.Fail("a number"), false;
    out = j.get<T>();
    return true;
  }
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
    if (!j.is_string()) return l.Fail("a text"), false;
    out = j.get<std::string>();
    return true;
  }
};

namespace detail {
template <int N>
inline bool FloatsFromJson(float* out, const nlohmann::json& j, FieldLoader& l, const char* what,
                           int minCount = N) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N) {
    l.Fail(what);
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return l.Fail(what), false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace detail

template <>
struct FieldTraits<glm::vec2> {
  static const char* TypeName() { return "vec2"; }
  static Value ToValue(glm::vec2 v) { return v; }
  static bool FromValue(glm::vec2& out, const Value& v) { return v.ToVec2(out); }
  static bool FromJson(glm::vec2& out, const nlohmann::json& j, FieldLoader& l) {
    return detail::FloatsFromJson<2>(&out.x, j, l, "an array of 2 numbers");
  }
};

template <>
struct FieldTraits<glm::vec3> {
  static const char* TypeName() { return "vec3"; }
  static Value ToValue(glm::vec3 v) { return v; }
  static bool FromValue(glm::vec3& out, const Value& v) { return v.ToVec3(out); }
  static bool FromJson(glm::vec3& out, const nlohmann::json& j, FieldLoader& l) {
    return detail::FloatsFromJson<3>(&out.x, j, l, "an array of 3 numbers");
  }
};

// Colours and other 4-vectors: [r, g, b] or [r, g, b, a] (alpha 1 when left out), 0 to 1.
template <>
struct FieldTraits<glm::vec4> {
  static const char* TypeName() { return "color"; }
  static Value ToValue(glm::vec4 v) { return v; }
  static bool FromValue(glm::vec4& out, const Value& v) { return v.ToVec4(out); }
  static bool FromJson(glm::vec4& out, const nlohmann::json& j, FieldLoader& l) {
    glm::vec4 c{1.0f};
    if (!detail::FloatsFromJson<4>(&c.x, j, l, "an array of 3 or 4 numbers", 3)) return false;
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
    if (!detail::FloatsFromJson<3>(&e.x, j, l, "Euler angles in degrees, an array of 3 numbers"))
      return false;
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
    if (v.ToInt(i)) return out = static_cast<E>(i), true;
    if constexpr (requires { EnumNames<E>::names; }) {
      if (auto* s = v.Get<std::string>()) {
        for (size_t k = 0; k < std::size(EnumNames<E>::names); ++k)
          if (*s == EnumNames<E>::names[k]) return out = static_cast<E>(k), true;
      }
    }
    return false;
  }
  static bool FromJson(E& out, const nlohmann::json& j, FieldLoader& l) {
    if (j.is_number_integer()) return out = static_cast<E>(j.get<int>()), true;
    if constexpr (requires { EnumNames<E>::names; }) {
      if (j.is_string()) {
        auto s = j.get<std::string>();
        for (size_t k = 0; k < std::size(EnumNames<E>::names); ++k)
          if (s == EnumNames<E>::names[k]) return out = static_cast<E>(k), true;
      }
      std::string expected = "one of";
      for (const char* n : EnumNames<E>::names) expected += std::string(" ") + n;
      l.Fail(expected);
    } else {
      l.Fail("an integer");
    }
    return false;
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
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return l.Fail("an object path (text) or null"), false;
    GameObject* go = l.FindObject(j.get<std::string>());
    if (!go)
      return l.Fail("an object path that exists in this file, not \"" + j.get<std::string>() + "\""), false;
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
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return l.Fail("an object path (text) or null"), false;
    GameObject* go = l.FindObject(j.get<std::string>());
    if (!go)
      return l.Fail("an object path that exists in this file, not \"" + j.get<std::string>() + "\""), false;
    T* t = go->GetComponent<T>();
    if (!t)
      return l.Fail("an object that carries the referenced component: \"" + j.get<std::string>() + "\""),
             false;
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
    if (!j.is_array()) return l.Fail("an array"), false;
    std::vector<T> result(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T item{};
      l.PushIndex(i);
      bool ok = FieldTraits<T>::FromJson(item, j[i], l);
      l.PopIndex();
      if (!ok) return false;
      result[i] = std::move(item);
    }
    out = std::move(result);
    return true;
  }
};

}  // namespace fc
