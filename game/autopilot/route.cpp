/*
 * Measures a ground path by distance travelled, so that a follower can ask where it is, where to
 * head, how far off it has strayed and how sharply the path bends. The constructor builds
 * lengths_, where entry i is the distance from the start to points_[i]. Progress turns a position
 * into such a distance, which At, Offset and TurnWithin take in turn. SegmentAt is their shared
 * lookup and needs at least two points, so its callers rule out shorter routes first.
 */
#include "game/autopilot/route.hpp"

#include <algorithm>
#include <cmath>

namespace game {

Route::Route(std::vector<glm::vec2> points) : points_(std::move(points)) {
  // Long straight legs are cut into short steps, so that the nearest point is found near where it is.
  std::vector<glm::vec2> dense;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) {
      const glm::vec2 a = points_[i - 1];
      const glm::vec2 b = points_[i];
      // A 5 m leg gives ceil(2.5) = 3 steps, so points go in at 1.67 and 3.33 m. Two equal points
      // give 0 steps and both stay, hence the zero-length checks in the methods below.
      const int steps = static_cast<int>(std::ceil(glm::length(b - a) / 2.0f));
      for (int s = 1; s < steps; ++s) dense.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    dense.push_back(points_[i]);
  }
  points_ = std::move(dense);
  lengths_.reserve(points_.size());
  float total = 0.0f;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) total += glm::length(points_[i] - points_[i - 1]);
    lengths_.push_back(total);
  }
}

size_t Route::SegmentAt(float distance) const {
  // With lengths 0, 2, 4 a distance of 2 gives segment 1. A distance of 4 lands on the last point,
  // which starts no segment, so the result is held to 1 as well.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  size_t i = it == lengths_.begin() ? 0 : static_cast<size_t>(it - lengths_.begin()) - 1;
  return std::min(i, points_.size() - 2);
}

float Route::Progress(glm::vec2 p, float from) const {
  if (empty()) return 0.0f;
  float best = std::numeric_limits<float>::infinity();
  float bestDistance = from;
  // Searched a little behind and a good way ahead of where it was.
  for (size_t i = SegmentAt(std::max(0.0f, from - 5.0f)); i + 1 < points_.size(); ++i) {
    if (lengths_[i] > from + 40.0f) break;
    const glm::vec2 a = points_[i];
    const glm::vec2 ab = points_[i + 1] - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = glm::length(p - (a + t * ab));
    if (d < best - 1e-4f) {
      best = d;
      bestDistance = lengths_[i] + t * std::sqrt(len2);
    }
  }
  return bestDistance;
}

glm::vec2 Route::At(float distance) const {
  if (points_.empty()) return glm::vec2(0.0f);
  if (points_.size() == 1 || distance <= 0.0f) return points_.front();
  if (distance >= length()) return points_.back();
  const size_t i = SegmentAt(distance);
  const float span = lengths_[i + 1] - lengths_[i];
  const float t = span > 0.0f ? (distance - lengths_[i]) / span : 0.0f;
  return points_[i] + (points_[i + 1] - points_[i]) * t;
}

float Route::Offset(glm::vec2 p, float distance) const {
  if (empty()) return 0.0f;
  const size_t i = SegmentAt(distance);
  const glm::vec2 a = points_[i];
  const glm::vec2 ab = points_[i + 1] - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

float Route::TurnWithin(float distance, float span) const {
  if (empty()) return 0.0f;
  // Headings measured over legs of a few metres, so that the cells' zigzag does not count as turning.
  constexpr float kLeg = 3.0f;
  auto heading = [this](float d) {
    const glm::vec2 v = At(d + kLeg) - At(d);
    return std::atan2(v.x, v.y);
  };
  const float h0 = heading(distance);
  float worst = 0.0f;
  for (float d = distance + 1.0f; d <= distance + span && d + kLeg <= length(); d += 1.0f) {
    float turn = std::fabs(heading(d) - h0);
    // Headings lie in -pi..pi, so 3.0 and -3.0 differ by 6.0 though the turn between them is only
    // 0.28.
    if (turn > 3.14159265f) turn = 6.2831853f - turn;
    worst = std::max(worst, turn);
  }
  return worst;
}

}  // namespace game
