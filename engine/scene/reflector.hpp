/*
 * Turns member and function pointers into closures stored in a TypeInfo, so that callers holding
 * just an untyped instance pointer and a Value or JSON can read, write and call a class's members.
 * Each registration appends one entry and returns the reflector for chaining; Min instead wraps
 * the closures of the last field, so it has to come directly after the field it limits. Values
 * cross in both directions through FieldTraits, and the operation closures share ConvertArgs and
 * CallWith. The instance pointer is cast without a check, so it must point to an object of class
 * C.
 */
#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "engine/scene/field_traits.hpp"
#include "engine/scene/type_info.hpp"

namespace fc {

namespace detail {

// The type to store for a parameter or result: const std::string& becomes std::string, which a
// tuple or a local can hold.
template <class T>
using Plain = std::remove_cvref_t<T>;

template <class... A, size_t... I>
bool ConvertArgs([[maybe_unused]] std::tuple<Plain<A>...>& out, [[maybe_unused]] std::span<const Value> args,
                 std::index_sequence<I...>) {
  return (FieldTraits<Plain<A>>::FromValue(std::get<I>(out), args[I]) && ...);
}

// R is given explicitly, because a void result cannot be passed to ToValue and needs its own
// branch. True means that the call was made; it says nothing about what the method returned.
template <class R, class F, class Tuple>
bool CallWith(F&& call, Tuple& tuple, Value& result) {
  if constexpr (std::is_void_v<R>) {
    std::apply(call, tuple);
    result = Value();
  } else {
    result = FieldTraits<Plain<R>>::ToValue(std::apply(call, tuple));
  }
  return true;
}

// Whether a number, or any number in a list, is below min.
inline bool AnyBelow(const Value& v, double min) {
  // Lists are searched to any depth: with min 0, [1, [2, -3]] counts as below because of the -3.
  if (const Value::List* list = v.Get<Value::List>()) {
    for (const Value& item : *list)
      if (AnyBelow(item, min)) return true;
    return false;
  }
  double d = 0.0;
  return v.ToDouble(d) && d < min;
}

}  // namespace detail

// Lists a class's fields and operations once, next to the class (its static Reflect function). Data
// loading writes the fields, scripts and the developer overlay read them, and `call` finds operations.
template <class C>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <class T>
  Reflector& Field(const char* name, T C::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<T>::TypeName();
    // The closures copy the member pointer and hold nothing of the Reflector, so they keep working
    // after it is gone.
    f.get = [member](const void* instance) {
      return FieldTraits<T>::ToValue(static_cast<const C*>(instance)->*member);
    };
    f.set = [member](void* instance, const Value& v) {
      return FieldTraits<T>::FromValue(static_cast<C*>(instance)->*member, v);
    };
    f.load = [member](void* instance, const nlohmann::json& j, FieldLoader& l) {
      return FieldTraits<T>::FromJson(static_cast<C*>(instance)->*member, j, l);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field of a settings struct the class holds (a library's tuning, e.g. a particle emitter's), read
  // from data and scripts under `name` as if it were the class's own.
  template <class S, class T>
  Reflector& Field(const char* name, S C::*settings, T S::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<T>::TypeName();
    f.get = [settings, member](const void* instance) {
      // The two pointers apply from left to right: the first selects the settings struct inside
      // the instance, the second the member inside that struct.
      return FieldTraits<T>::ToValue(static_cast<const C*>(instance)->*settings.*member);
    };
    f.set = [settings, member](void* instance, const Value& v) {
      return FieldTraits<T>::FromValue(static_cast<C*>(instance)->*settings.*member, v);
    };
    f.load = [settings, member](void* instance, const nlohmann::json& j, FieldLoader& l) {
      return FieldTraits<T>::FromJson(static_cast<C*>(instance)->*settings.*member, j, l);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Refuses, from data and from scripts, a value below `min` for the field just added (a count, a
  // capacity, a rate); a list field checks each of its items.
  Reflector& Min(double min) {
    // Needs a field to be there already; back() on an empty list is undefined.
    FieldInfo& f = info_.fields.back();
    // The limit is defined on Values, not JSON, so the old loader runs first and the result is
    // read back through get. A refused number has therefore already been written to the instance
    // when this returns false.
    f.load = [load = std::move(f.load), get = f.get, min](void* instance, const nlohmann::json& j,
                                                          FieldLoader& l) {
      if (!load(instance, j, l)) return false;
      if (!detail::AnyBelow(get(instance), min)) return true;
      l.Fail("numbers of at least " + FormatNumber(min));
      return false;
    };
    // Here the Value is at hand and is checked before writing: after Min(0), setting -1 leaves the
    // field as it was.
    f.set = [set = std::move(f.set), min](void* instance, const Value& v) {
      return !detail::AnyBelow(v, min) && set(instance, v);
    };
    return *this;
  }

  // A value with a getter and a setter, readable and writable by scripts but not from data.
  template <class T>
  Reflector& Property(const char* name, T (C::*getter)() const, void (C::*setter)(T)) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<detail::Plain<T>>::TypeName();
    f.get = [getter](const void* instance) {
      return FieldTraits<detail::Plain<T>>::ToValue((static_cast<const C*>(instance)->*getter)());
    };
    // With a null setter, set is left unassigned. No property assigns load, which is what keeps it
    // out of data.
    if (setter)
      f.set = [setter](void* instance, const Value& v) {
        // Converted into a local first, so that the setter does not run for a value of the wrong
        // type. This needs a default-constructible type.
        detail::Plain<T> value{};
        if (!FieldTraits<detail::Plain<T>>::FromValue(value, v)) return false;
        (static_cast<C*>(instance)->*setter)(value);
        return true;
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A value scripts may read but not write (state a component computes).
  template <class T>
  Reflector& Property(const char* name, T (C::*getter)() const) {
    // The cast gives the null pointer its setter type, which selects the overload above.
    return Property<T>(name, getter, static_cast<void (C::*)(T)>(nullptr));
  }

  // Registers a method under its exact parameter count. Invoke returns false without calling the
  // method when the count differs or an argument does not convert: a method taking one number
  // refuses both zero and two arguments.
  template <class R, class... A>
  Reflector& Op(const char* name, R (C::*method)(A...)) {
    OperationInfo op;
    op.name = name;
    op.arity = sizeof...(A);
    op.invoke = [method](void* instance, std::span<const Value> args, Value& result) {
      if (args.size() != sizeof...(A)) return false;
      std::tuple<detail::Plain<A>...> converted;
      if (!detail::ConvertArgs<A...>(converted, args, std::index_sequence_for<A...>{})) return false;
      C* self = static_cast<C*>(instance);
      // The arguments are passed as the tuple's own elements, so what a method writes through a
      // reference parameter is lost with the tuple. The explicit return type keeps a returned
      // reference a reference; a deduced one would copy the object first.
      return detail::CallWith<R>([self, method](auto&... a) -> R { return (self->*method)(a...); }, converted,
                                 result);
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  // Pointers to const methods are a different type that the overload above does not match.
  template <class R, class... A>
  Reflector& Op(const char* name, R (C::*method)(A...) const) {
    OperationInfo op;
    op.name = name;
    op.arity = sizeof...(A);
    op.invoke = [method](void* instance, std::span<const Value> args, Value& result) {
      if (args.size() != sizeof...(A)) return false;
      std::tuple<detail::Plain<A>...> converted;
      if (!detail::ConvertArgs<A...>(converted, args, std::index_sequence_for<A...>{})) return false;
      const C* self = static_cast<const C*>(instance);
      return detail::CallWith<R>([self, method](auto&... a) -> R { return (self->*method)(a...); }, converted,
                                 result);
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  // The closures keep the pointer, so the variable must outlive the TypeInfo; a static member
  // does.
  template <class T>
  Reflector& Static(const char* name, T* variable) {
    StaticInfo s;
    s.name = name;
    s.typeName = FieldTraits<T>::TypeName();
    s.get = [variable] { return FieldTraits<T>::ToValue(*variable); };
    s.set = [variable](const Value& v) { return FieldTraits<T>::FromValue(*variable, v); };
    info_.statics.push_back(std::move(s));
    return *this;
  }

  // Like Property, but with free or static functions; here too a null setter leaves set
  // unassigned.
  template <class T>
  Reflector& StaticProperty(const char* name, T (*getter)(), void (*setter)(T)) {
    StaticInfo s;
    s.name = name;
    s.typeName = FieldTraits<detail::Plain<T>>::TypeName();
    s.get = [getter] { return FieldTraits<detail::Plain<T>>::ToValue(getter()); };
    if (setter)
      s.set = [setter](const Value& v) {
        detail::Plain<T> value{};
        if (!FieldTraits<detail::Plain<T>>::FromValue(value, v)) return false;
        setter(value);
        return true;
      };
    info_.statics.push_back(std::move(s));
    return *this;
  }

  // Shares the calling form of Op, but ignores the instance pointer, so null will do.
  template <class R, class... A>
  Reflector& StaticOp(const char* name, R (*function)(A...)) {
    OperationInfo op;
    op.name = name;
    op.arity = sizeof...(A);
    op.invoke = [function](void*, std::span<const Value> args, Value& result) {
      if (args.size() != sizeof...(A)) return false;
      std::tuple<detail::Plain<A>...> converted;
      if (!detail::ConvertArgs<A...>(converted, args, std::index_sequence_for<A...>{})) return false;
      return detail::CallWith<R>([function](auto&... a) -> R { return function(a...); }, converted, result);
    };
    info_.staticOperations.push_back(std::move(op));
    return *this;
  }

 private:
  // Borrowed, and used only while registering.
  TypeInfo& info_;
};

}  // namespace fc
