#pragma once

#include <algorithm>
#include <cmath>

// Angle and follow-rate helpers that the cameras and the autopilot's pilots share.
namespace game {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegree = kPi / 180.0f;

// An angle in radians brought into -pi..pi.
inline float WrapRadians(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

// Interpolation with the fraction clamped to 0..1, as every follow rate expects.
inline float LerpClamped(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Interpolation between two angles in degrees along the shorter way round; t is clamped to 0..1.
inline float LerpAngleDegrees(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace game
