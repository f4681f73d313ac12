#pragma once

#include <string>
#include <type_traits>

#include "engine/core/object_handle.hpp"

namespace fc {

// Base of everything a handle can name: scene objects and components. Each object takes a slot in one
// process-wide table when it is made and gives it back when it is destroyed, so that a handle kept
// beyond the object's life resolves to nothing instead of dangling.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle handle() const { return handle_; }

  // What scripts and messages print for a reference to this object.
  virtual std::string DisplayName() const = 0;

  // The live object behind a handle, or nullptr once it is gone.
  static Object* Resolve(ObjectHandle handle);
  // How many objects are alive in the process (for tests and the developer overlay).
  static size_t LiveCount();

 private:
  ObjectHandle handle_;
};

// The one way to hold on to an object or component beyond the current call. Reads as null once the
// target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : ObjectHandle{}) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(other.handle()) {}

  T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectHandle handle() const { return handle_; }
  void reset() { handle_ = {}; }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  // A handle that may name any object, checked for the type before use.
  static Ref FromHandle(ObjectHandle h) {
    Ref r;
    if (dynamic_cast<T*>(Object::Resolve(h))) r.handle_ = h;
    return r;
  }

 private:
  ObjectHandle handle_;
};

}  // namespace fc
