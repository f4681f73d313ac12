#pragma once

#include <cstdint>

#include "engine/scene/field_traits.hpp"

namespace fc {

// The ease curves a tween can follow. Scene data stores the choice by name ("easeInOutSine") or by
// number, so the order below is fixed: new curves go at the end.
enum class Ease : uint8_t {
  linear,
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  spring,
};

template <>
struct EnumNames<Ease> {
  static constexpr const char* names[] = {
      "linear",           "easeInQuad",  "easeOutQuad",  "easeInOutQuad",  "easeInCubic",   "easeOutCubic",
      "easeInOutCubic",   "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",   "easeOutQuint",
      "easeInOutQuint",   "easeInSine",  "easeOutSine",  "easeInOutSine",  "easeInExpo",    "easeOutExpo",
      "easeInOutExpo",    "easeInCirc",  "easeOutCirc",  "easeInOutCirc",  "easeInBounce",  "easeOutBounce",
      "easeInOutBounce",  "easeInBack",  "easeOutBack",  "easeInOutBack",  "easeInElastic", "easeOutElastic",
      "easeInOutElastic", "spring",
  };
};

// The eased progress for a linear progress t in [0, 1]: 0 at t = 0 and 1 at t = 1. Back, elastic and
// spring overshoot on the way; every curve lands exactly on its endpoints. t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

}  // namespace fc
