#pragma once

#include "engine/scene/field_traits.hpp"

namespace fc {

// Where content sits inside a rectangle: text in its box, children in a layout group.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 at the left, 0.5 centred, 1 at the right.
inline float HorizontalFactor(Alignment a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 at the top, 0.5 in the middle, 1 at the bottom.
inline float VerticalFactor(Alignment a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

template <>
struct EnumNames<Alignment> {
  static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                          "LowerLeft",  "LowerCenter",  "LowerRight"};
};

}  // namespace fc
