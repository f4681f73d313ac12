#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/field_traits.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

enum class RotationAxis : uint8_t { x = 0, y = 1, z = 2 };

}  // namespace game

template <>
struct fc::EnumNames<game::RotationAxis> {
  static constexpr const char* names[] = {"x", "y", "z"};
};

namespace game {

// Spins its object endlessly about one axis: rotateSpeed turns a second, about its own axis when local,
// about the world's otherwise (rotor blades, a beacon's mirror, a sign).
class MyRotationScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MyRotationScript>& r);

  RotationAxis rotationAxis = RotationAxis::y;
  float rotateSpeed = 1.0f;
  bool local = false;

  void OnFirstFrame();

 private:
  fc::Ref<fc::GameObject> go;
};

// A test object that bobs up and down at the origin and tumbles at 90 degrees a second on each axis.
class DemoCube final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<DemoCube>& r);
  void OnFrame();
};

}  // namespace game
