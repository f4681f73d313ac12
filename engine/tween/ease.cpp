#include "engine/tween/ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fc {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far back and elastic curves swing past their ends; 1.70158 gives a 10% overshoot for back.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  // Four parabolic hops of falling height, the last ending at 1.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out forms built from the in form: the first half runs it at double speed, the second half mirrors it.
template <class F>
float InOut(F in, float t) {
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

template <class F>
float Out(F in, float t) {
  return 1.0f - in(1.0f - t);
}

float InPower(float t, int power) {
  float r = t;
  for (int i = 1; i < power; ++i) r *= t;
  return r;
}

float InSine(float t) {
  return 1.0f - std::cos(t * kPi * 0.5f);
}
float InExpo(float t) {
  return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float InCirc(float t) {
  return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float InBounce(float t) {
  return 1.0f - OutBounce(1.0f - t);
}
float InBack(float t) {
  return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float InElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

float Power(Ease base, float t, int power) {
  auto in = [power](float x) { return InPower(x, power); };
  switch (base) {
    case Ease::easeInQuad:
      return in(t);
    case Ease::easeOutQuad:
      return Out(in, t);
    default:
      return InOut(in, t);
  }
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The power curves share one shape per form; which power is given by the group the curve is in.
  const int index = static_cast<int>(ease);
  if (index >= static_cast<int>(Ease::easeInQuad) && index <= static_cast<int>(Ease::easeInOutQuint)) {
    const int group = (index - static_cast<int>(Ease::easeInQuad)) / 3;
    const auto form = static_cast<Ease>(static_cast<int>(Ease::easeInQuad) + (index - 1) % 3);
    return Power(form, t, group + 2);
  }
  switch (ease) {
    case Ease::easeInSine:
      return InSine(t);
    case Ease::easeOutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::easeInOutSine:
      return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::easeInExpo:
      return InExpo(t);
    case Ease::easeOutExpo:
      return t >= 1.0f ? 1.0f : Out(InExpo, t);
    case Ease::easeInOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t;
      return InOut(InExpo, t);
    case Ease::easeInCirc:
      return InCirc(t);
    case Ease::easeOutCirc:
      return Out(InCirc, t);
    case Ease::easeInOutCirc:
      return InOut(InCirc, t);
    case Ease::easeInBounce:
      return InBounce(t);
    case Ease::easeOutBounce:
      return OutBounce(t);
    case Ease::easeInOutBounce:
      return InOut(InBounce, t);
    case Ease::easeInBack:
      return InBack(t);
    case Ease::easeOutBack:
      return Out(InBack, t);
    case Ease::easeInOutBack: {
      auto in = [](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; };
      return InOut(in, t);
    }
    case Ease::easeInElastic:
      return InElastic(t);
    case Ease::easeOutElastic:
      return Out(InElastic, t);
    case Ease::easeInOutElastic: {
      if (t <= 0.0f || t >= 1.0f) return t;
      auto in = [](float x) {
        return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((10.0f * x - 11.125f) * (2.0f * kPi / 4.5f));
      };
      return InOut(in, t);
    }
    case Ease::spring: {
      // A damped wobble around a straight rise: overshoots early, settles onto 1.
      float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                (1.0f + 1.2f * (1.0f - t));
      return t >= 1.0f ? 1.0f : s;
    }
    default:
      return t;
  }
}

}  // namespace fc
