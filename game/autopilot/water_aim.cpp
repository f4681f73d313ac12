#include "game/autopilot/water_aim.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/autopilot/autopilot_view.hpp"
#include "game/core/angles.hpp"

namespace game {

namespace {

constexpr float kDropGravity = 9.81f;
// The air slows the drops by this share a second (what their flight shows).
constexpr float kDrag = 0.1f;
constexpr float kFlightStep = 0.02f;
// The lowest throw still counts as meeting a target it passes this far above, metres.
constexpr float kSkim = 0.3f;

}  // namespace

WaterAim::Direction WaterAim::DirectionOf(glm::vec3 v) {
  const float flat = std::sqrt(v.x * v.x + v.z * v.z);
  return {std::atan2(v.x, v.z), std::atan2(v.y, flat)};
}

float WaterAim::HeightAt(float pitch, float distance) const {
  glm::vec2 v(std::cos(pitch) * launchSpeed_, std::sin(pitch) * launchSpeed_);
  glm::vec2 p(0.0f);
  const float keep = std::pow(1.0f - kDrag, kFlightStep);
  for (int i = 0; i < 400; ++i) {
    glm::vec2 next = p;
    v.y -= kDropGravity * kFlightStep;
    v *= keep;
    next += v * kFlightStep;
    if (next.x >= distance) {
      const float t = next.x > p.x ? (distance - p.x) / (next.x - p.x) : 0.0f;
      return p.y + (next.y - p.y) * t;
    }
    p = next;
    if (p.y < -40.0f) break;
  }
  return -1e9f;
}

float WaterAim::RangeAt(float pitch, float height) const {
  glm::vec2 v(std::cos(pitch) * launchSpeed_, std::sin(pitch) * launchSpeed_);
  glm::vec2 p(0.0f);
  const float keep = std::pow(1.0f - kDrag, kFlightStep);
  for (int i = 0; i < 400; ++i) {
    v.y -= kDropGravity * kFlightStep;
    v *= keep;
    const glm::vec2 next = p + v * kFlightStep;
    if (next.y < height && v.y < 0.0f) return next.x;
    p = next;
  }
  return p.x;
}

bool WaterAim::Solve(glm::vec3 nozzle, glm::vec3 target, float minPitch, float maxPitch,
                     Direction& out) const {
  const glm::vec3 d = target - nozzle;
  const float distance = std::sqrt(d.x * d.x + d.z * d.z);
  const float height = d.y;
  out.yaw = WrapRadians(std::atan2(d.x, d.z) + yawBias_);
  if (distance < 0.3f) {
    out.pitch = minPitch;
    return true;
  }
  // The height reached at the target's distance first grows with the pitch, then falls again (the throw
  // goes up more than out). The highest throw is found first; below it, the pitch that meets the target
  // is found by halving the range, which gives the low, quick throw.
  float a = minPitch;
  float b = std::min(maxPitch, 1.2f);
  for (int i = 0; i < 40; ++i) {
    const float m1 = a + (b - a) * 0.382f;
    const float m2 = a + (b - a) * 0.618f;
    if (HeightAt(m1, distance) < HeightAt(m2, distance))
      a = m1;
    else
      b = m2;
  }
  const float highest = 0.5f * (a + b);
  if (HeightAt(highest, distance) < height) {
    // Out of reach as far as the water is known: the throw that comes nearest, for the drops to show.
    // Short of the distance every throw ends at the target's height; the farthest of them, then.
    float farthest = highest;
    if (HeightAt(highest, distance) < -1e8f) {
      float best = -1.0f;
      for (float pitch = minPitch; pitch <= std::min(maxPitch, 1.2f); pitch += 0.01f)
        if (const float r = RangeAt(pitch, height); r > best) {
          best = r;
          farthest = pitch;
        }
    }
    out.pitch = std::clamp(farthest + pitchBias_, minPitch, maxPitch);
    return false;
  }
  float lo = minPitch;
  float hi = highest;
  if (const float over = HeightAt(lo, distance) - height; over >= 0.0f) {
    // Even the lowest throw passes above: close enough to skim it, or too close and too low to hit.
    out.pitch = lo;
    return over < kSkim;
  }
  for (int i = 0; i < 30; ++i) {
    const float mid = 0.5f * (lo + hi);
    if (HeightAt(mid, distance) < height)
      lo = mid;
    else
      hi = mid;
  }
  out.pitch = std::clamp(0.5f * (lo + hi) + pitchBias_, minPitch, maxPitch);
  return true;
}

void WaterAim::NewTarget() {
  pitchBias_ = 0.0f;
  yawBias_ = 0.0f;
  for (Tracked& t : tracked_) t.passed = true;
}

void WaterAim::Observe(AutopilotView& view, glm::vec3 nozzle, glm::vec3 target, bool aimed) {
  std::vector<AutopilotView::Drop> drops = view.water();
  // Forget drops gone back to the pool.
  known_.erase(std::remove_if(known_.begin(), known_.end(),
                              [](const fc::Ref<fc::GameObject>& r) { return !r || !r->activeInHierarchy(); }),
               known_.end());
  for (const AutopilotView::Drop& drop : drops) {
    fc::GameObject* go = drop.object.get();
    if (!go) continue;
    bool known = false;
    for (const auto& k : known_) known = known || k.get() == go;
    if (known) continue;
    known_.push_back(drop.object);
    // A drop seen for the first time close by the nozzle has just left it.
    if (glm::length(drop.position - nozzle) > 2.0f) continue;
    ++dropsSeen_;
    Tracked t;
    t.drop = drop.object;
    t.start = nozzle;
    t.last = drop.position;
    // Only a drop thrown with the aim settled tells how the aim should change.
    t.passed = !aimed;
    tracked_.push_back(t);
  }
  // Its speed once it moves is the stream's speed.
  for (const AutopilotView::Drop& drop : drops)
    for (Tracked& t : tracked_) {
      if (t.drop.get() != drop.object.get() || t.timed || t.passed) continue;
      const float speed = glm::length(drop.velocity);
      if (speed < 1.0f) continue;
      t.timed = true;
      launchSpeed_ = measured_ ? 0.7f * launchSpeed_ + 0.3f * speed : speed;
      measured_ = true;
    }

  for (Tracked& t : tracked_) {
    fc::GameObject* go = t.drop.get();
    if (!go || !go->activeInHierarchy() || t.passed) {
      t.passed = true;
      continue;
    }
    const glm::vec3 p = go->transform().position();
    const glm::vec3 from = t.start;
    const glm::vec2 flatTarget(target.x - from.x, target.z - from.z);
    const float targetDistance = glm::length(flatTarget);
    if (targetDistance < 0.5f) {
      t.passed = true;
      continue;
    }
    const glm::vec2 flat(p.x - from.x, p.z - from.z);
    const float along = glm::dot(flat, flatTarget) / targetDistance;
    // The drop passes the target's distance (or falls well below it on the way): how far off it went.
    if (along >= targetDistance || p.y < target.y - 3.0f) {
      t.passed = true;
      if (along < targetDistance * 0.5f) continue;
      const glm::vec2 lastFlat(t.last.x - from.x, t.last.z - from.z);
      const float lastAlong = glm::dot(lastFlat, flatTarget) / targetDistance;
      const float share = along > lastAlong
                              ? std::clamp((targetDistance - lastAlong) / (along - lastAlong), 0.0f, 1.0f)
                              : 1.0f;
      const glm::vec3 at = t.last + (p - t.last) * share;
      // Short or long: the height at the target's distance against the target's height.
      const float high = at.y - target.y;
      // Positive: the drop went left of the line to the target (x east, z north).
      const float side = (flatTarget.x * (at.z - from.z) - flatTarget.y * (at.x - from.x)) / targetDistance;
      pitchBias_ = std::clamp(pitchBias_ - 0.35f * high / std::max(targetDistance, 2.0f), -0.3f, 0.3f);
      yawBias_ = std::clamp(yawBias_ + 0.35f * side / std::max(targetDistance, 2.0f), -0.3f, 0.3f);
      continue;
    }
    t.last = p;
  }
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(), [](const Tracked& t) { return t.passed; }),
                 tracked_.end());
}

}  // namespace game
