/*
 * Converts vectors, rotations and poses between glm and Bullet, and tests values for NaN and
 * infinity before they reach the simulation.
 */
#pragma once

#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fc::bt {

inline btVector3 ToBt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
// Bullet's constructor takes w last.
inline btQuaternion ToBt(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
// glm's constructor takes w first, so the order must change here or the rotation would be
// scrambled.
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(glm::vec3 p, glm::quat q) {
  return btTransform(ToBt(q), ToBt(p));
}

inline bool Finite(float f) {
  return std::isfinite(f);
}
inline bool Finite(glm::vec3 v) {
  return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
inline bool Finite(glm::quat q) {
  return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}
inline bool Finite(const btVector3& v) {
  return Finite(v.x()) && Finite(v.y()) && Finite(v.z());
}

}  // namespace fc::bt
