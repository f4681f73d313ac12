#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace game {

// A way to follow on the ground: a line of points (world x, z) measured along its length.
class Route {
 public:
  Route() = default;
  explicit Route(std::vector<glm::vec2> points);

  bool empty() const { return points_.size() < 2; }
  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  const std::vector<glm::vec2>& points() const { return points_; }
  glm::vec2 end() const { return points_.empty() ? glm::vec2(0.0f) : points_.back(); }

  // The distance along the route of the point nearest to p, searched forward from `from` (the
  // distance found last time) so that a route passing the same place twice is followed in order.
  float Progress(glm::vec2 p, float from) const;
  // The point at a distance along the route, clamped to its ends.
  glm::vec2 At(float distance) const;
  // How far p lies from the route near `distance`.
  float Offset(glm::vec2 p, float distance) const;
  // The largest change of heading, in radians, between `distance` and `distance + span`.
  float TurnWithin(float distance, float span) const;
  // The route moved sideways by `offset` (positive to the right of the way of travel), point by point,
  // wherever `keep` allows the moved point; the last `taper` metres ease back onto the line.
  template <class Keep>
  Route Shifted(float offset, float taper, Keep keep) const;

 private:
  size_t SegmentAt(float distance) const;

  std::vector<glm::vec2> points_;
  std::vector<float> lengths_;
};

template <class Keep>
Route Route::Shifted(float offset, float taper, Keep keep) const {
  if (empty()) return *this;
  std::vector<glm::vec2> out;
  const float total = length();
  for (size_t i = 0; i < points_.size(); ++i) {
    glm::vec2 before = points_[i > 0 ? i - 1 : i];
    glm::vec2 after = points_[i + 1 < points_.size() ? i + 1 : i];
    glm::vec2 dir = after - before;
    if (glm::dot(dir, dir) < 1e-6f) {
      out.push_back(points_[i]);
      continue;
    }
    dir = glm::normalize(dir);
    // The right of travel: x grows to the east and z to the north, so the right of north is east.
    const glm::vec2 right(dir.y, -dir.x);
    const float left = total - lengths_[i];
    const float share = taper > 0.0f ? glm::clamp(left / taper, 0.0f, 1.0f) : 1.0f;
    const float start = glm::clamp(lengths_[i] / 6.0f, 0.0f, 1.0f);
    glm::vec2 moved = points_[i] + right * offset * share * start;
    out.push_back(keep(moved) ? moved : points_[i]);
  }
  return Route(std::move(out));
}

}  // namespace game
