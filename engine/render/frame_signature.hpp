#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/hash.hpp"

namespace fc {

struct CameraView;
struct SceneDraw;

// What a frame would show, to skip drawing a frame that would look like the last one drawn (an idle
// menu, a paused mission). Counts, names and switches must match exactly; positions and colors may
// differ from the drawn frame's by less than steps no player can see, so that a world frozen by a tiny
// time scale reads as still until it has moved by a visible amount since it was last drawn (rounding
// each frame on its own would flip at a step's edge, and a slow drift would redraw every frame).
class FrameSignature {
 public:
  // Empties it for the next frame, keeping its memory.
  void Clear();
  void Mix(uint64_t value);
  // `value`, allowed to differ by less than `step`.
  void Mix(float value, float step);
  void Mix(const glm::vec3& v, float step);
  void Mix(const glm::vec4& v, float step);
  void Mix(const glm::quat& q, float step);
  void Mix(const glm::mat4& m, float step);
  void Mix(const CameraView& camera);
  void Mix(const SceneDraw& scene);
  // The exact parts as one hash.
  uint64_t value() const { return hash_; }
  // The exact parts are equal and no other value is a whole step away from `drawn`'s.
  bool LooksLike(const FrameSignature& drawn) const;

 private:
  uint64_t hash_ = kEmpty;
  // Each value in units of its step.
  std::vector<double> steps_;
  static constexpr uint64_t kEmpty = kFnv1aStart;
};

}  // namespace fc
