#pragma once

#include <string>
#include <tuple>

#include "engine/scene/field_traits.hpp"

namespace fc {

// One member of a plain record struct, by the name data gives it.
template <class S, class M>
struct RecordField {
  const char* name;
  M S::*member;
};
// Spelt out for clang 14 (the sanitizer build), which does not deduce an aggregate's arguments itself.
template <class S, class M>
RecordField(const char*, M S::*) -> RecordField<S, M>;

// A plain struct that data writes as an object of named values, for list entries such as a music track
// with its loudness: {"audioClip": "music_level_1", "startVolume": 0.8}. A struct takes part by listing
// its members once:
//
//   static constexpr auto RecordFields() {
//     return std::make_tuple(RecordField{"audioClip", &MusicStruct::audioClip}, ...);
//   }
//
// Members that data leaves out keep the struct's defaults; an unknown name is a data error. Scripts see
// a record as the list of its values in member order.
template <class T>
concept RecordType = requires {
  T::RecordFields();
};

template <RecordType T>
struct FieldTraits<T> {
  static const char* TypeName() { return "record"; }

  static Value ToValue(const T& record) {
    Value::List values;
    std::apply([&](const auto&... f) { (values.push_back(MemberValue(record, f)), ...); }, T::RecordFields());
    return values;
  }

  static bool FromValue(T& out, const Value& v) {
    auto* list = v.Get<Value::List>();
    constexpr size_t count = std::tuple_size_v<decltype(T::RecordFields())>;
    if (!list || list->size() != count) return false;
    T result = out;
    size_t i = 0;
    bool ok = true;
    std::apply([&](const auto&... f) { ((ok = ok && MemberFromValue(result, f, (*list)[i++])), ...); },
               T::RecordFields());
    if (ok) out = std::move(result);
    return ok;
  }

  static bool FromJson(T& out, const nlohmann::json& j, FieldLoader& l) {
    return data::ReadObjectEntries(
        j, l, std::string("an object with ") + Names(),
        [&](const std::string& key, const nlohmann::json& value) {
          bool known = false;
          bool ok = true;
          std::apply(
              [&](const auto&... f) {
                ((key == f.name ? (known = true, ok = ok && MemberFromJson(out, f, value, l)) : false), ...);
              },
              T::RecordFields());
          if (!known) return l.Fail(std::string("one of ") + Names() + ", not \"" + key + "\""), false;
          return ok;
        });
  }

 private:
  template <class M>
  using Member = std::remove_cvref_t<M>;

  template <class F>
  static Value MemberValue(const T& record, const F& f) {
    using M = Member<decltype(record.*(f.member))>;
    return FieldTraits<M>::ToValue(record.*(f.member));
  }
  template <class F>
  static bool MemberFromValue(T& record, const F& f, const Value& v) {
    using M = Member<decltype(record.*(f.member))>;
    return FieldTraits<M>::FromValue(record.*(f.member), v);
  }
  template <class F>
  static bool MemberFromJson(T& record, const F& f, const nlohmann::json& j, FieldLoader& l) {
    using M = Member<decltype(record.*(f.member))>;
    return FieldTraits<M>::FromJson(record.*(f.member), j, l);
  }
  static std::string Names() {
    std::string names;
    std::apply([&](const auto&... f) { ((names += (names.empty() ? "" : ", ") + std::string(f.name)), ...); },
               T::RecordFields());
    return names;
  }
};

}  // namespace fc
