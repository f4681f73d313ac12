#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fc {

struct CameraView;
struct SceneDraw;

// A hash of what a frame would show, to skip drawing a frame that would look like the last one (an
// idle menu, a paused mission). Positions and colors are rounded to steps no player can see, so that a
// world frozen by a tiny time scale reads as still until it has moved by a visible amount.
class FrameSignature {
 public:
  void Mix(uint64_t value);
  // `value` rounded to whole `step`s.
  void Mix(float value, float step);
  void Mix(const glm::vec3& v, float step);
  void Mix(const glm::vec4& v, float step);
  void Mix(const glm::quat& q, float step);
  void Mix(const glm::mat4& m, float step);
  void Mix(const CameraView& camera);
  void Mix(const SceneDraw& scene);
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace fc
