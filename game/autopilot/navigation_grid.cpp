/*
 * Lays a way over a rectangle of square cells, each with a price per metre, where an infinite
 * price cannot be crossed. Raise and Paint stamp convex outlines into the prices, FindPath runs an
 * A* search over them and gives the way as points, and Smooth drops the points that a straight
 * line can skip. Stamping has to come before the search, since a path already returned does not
 * follow later changes. In the flat points, y counts along the grid's z.
 */
#include "game/autopilot/navigation_grid.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

namespace game {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Distance from p to a convex polygon (0 inside), whichever way round its corners go.
float DistanceToPolygon(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
  if (polygon.empty()) return std::numeric_limits<float>::infinity();
  if (polygon.size() == 1) return glm::length(p - polygon[0]);
  // A point or a segment has no inside, so fewer than three corners always give the distance to
  // the edge.
  bool inside = polygon.size() >= 3;
  float sign = 0.0f;
  float nearest = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < polygon.size(); ++i) {
    glm::vec2 a = polygon[i];
    glm::vec2 b = polygon[(i + 1) % polygon.size()];
    glm::vec2 ab = b - a;
    const float side = Cross(ab, p - a);
    // Inside means on the same side of every edge; a point exactly on an edge's line gives zero
    // and says nothing either way.
    if (side != 0.0f) {
      if (sign == 0.0f) sign = side;
      if (side * sign < 0.0f) inside = false;
    }
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the edge itself, and a doubled corner, with no length,
    // counts as a single point instead of dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, glm::length(p - (a + t * ab)));
  }
  return inside ? 0.0f : nearest;
}

}  // namespace

// Sizes round up, so 10.2 m of 0.5 m cells makes 21 columns. The base price is at least 1 because
// FindPath's estimate counts each metre at 1.
NavigationGrid::NavigationGrid(glm::vec2 min, glm::vec2 max, float cellSize, float baseCost)
    : min_(min),
      cell_(cellSize),
      width_(std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cellSize)))),
      depth_(std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cellSize)))),
      cost_(static_cast<size_t>(width_) * depth_, std::max(1.0f, baseCost)) {}

bool NavigationGrid::Contains(glm::vec2 p) const {
  glm::ivec2 c = CellOf(p);
  return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < depth_;
}

// Rounds down rather than toward zero, so a point just below the minimum gets cell -1 and counts
// as outside, not as cell 0.
glm::ivec2 NavigationGrid::CellOf(glm::vec2 p) const {
  return {static_cast<int>(std::floor((p.x - min_.x) / cell_)),
          static_cast<int>(std::floor((p.y - min_.y) / cell_))};
}

glm::vec2 NavigationGrid::CentreOf(int x, int z) const {
  return min_ + glm::vec2((x + 0.5f) * cell_, (z + 0.5f) * cell_);
}

float NavigationGrid::CostAt(glm::vec2 p) const {
  glm::ivec2 c = CellOf(p);
  if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= depth_) return kBlocked;
  return cost_[IndexOf(c.x, c.y)];
}

// Cells are judged by their centres: with no reach, an outline thin enough to pass between centres
// touches none. One wholly off the grid leaves the loops empty.
template <class Visit>
void NavigationGrid::ForCellsNear(const std::vector<glm::vec2>& polygon, float reach, Visit visit) {
  if (polygon.empty()) return;
  glm::vec2 lo = polygon[0];
  glm::vec2 hi = polygon[0];
  for (glm::vec2 p : polygon) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::ivec2 a = CellOf(lo - glm::vec2(reach));
  glm::ivec2 b = CellOf(hi + glm::vec2(reach));
  a = glm::max(a, glm::ivec2(0));
  b = glm::min(b, glm::ivec2(width_ - 1, depth_ - 1));
  for (int z = a.y; z <= b.y; ++z)
    for (int x = a.x; x <= b.x; ++x)
      if (DistanceToPolygon(polygon, CentreOf(x, z)) <= reach) visit(cost_[IndexOf(x, z)]);
}

// Keeps the dearer price, so overlapping shapes may come in any order and a blocked cell stays
// blocked.
void NavigationGrid::Raise(const std::vector<glm::vec2>& polygon, float reach, float cost) {
  ForCellsNear(polygon, reach, [cost](float& c) { c = std::max(c, cost); });
}

// Overwrites whatever was there, even a blocked cell, so the last call wins and the order against
// Raise matters.
void NavigationGrid::Paint(const std::vector<glm::vec2>& polygon, float cost) {
  ForCellsNear(polygon, 0.0f, [cost](float& c) { c = cost; });
}

std::vector<glm::vec2> NavigationGrid::FindPath(glm::vec2 from, glm::vec2 to, float goalRadius) const {
  const int cells = width_ * depth_;
  glm::ivec2 start = glm::clamp(CellOf(from), glm::ivec2(0), glm::ivec2(width_ - 1, depth_ - 1));
  // A start inside an obstacle's margin (the truck parked against a wall) leaves by the nearest free cell.
  if (std::isinf(cost_[IndexOf(start.x, start.y)])) {
    float best = std::numeric_limits<float>::infinity();
    glm::ivec2 found = start;
    // Looks up to 4 m each way, 8 cells when a cell is 0.5 m; with no free cell there, the path is
    // empty.
    const int reach = static_cast<int>(std::ceil(4.0f / cell_));
    for (int dz = -reach; dz <= reach; ++dz)
      for (int dx = -reach; dx <= reach; ++dx) {
        glm::ivec2 c = start + glm::ivec2(dx, dz);
        if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= depth_ || std::isinf(cost_[IndexOf(c.x, c.y)]))
          continue;
        const float d = static_cast<float>(dx * dx + dz * dz);
        if (d < best) {
          best = d;
          found = c;
        }
      }
    if (std::isinf(best)) return {};
    start = found;
  }

  std::vector<float> g(cells, std::numeric_limits<float>::infinity());
  std::vector<int> came(cells, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto heuristic = [&](int index) {
    glm::vec2 d = glm::abs(CentreOf(index % width_, index / width_) - to);
    // Octile distance at the cheapest price of a cell.
    return (std::max(d.x, d.y) + 0.41421356f * std::min(d.x, d.y));
  };
  const int startIndex = IndexOf(start.x, start.y);
  g[startIndex] = 0.0f;
  open.push({heuristic(startIndex), startIndex});
  int goal = -1;
  static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  while (!open.empty()) {
    auto [f, index] = open.top();
    open.pop();
    const int x = index % width_;
    const int z = index / width_;
    // A cell is queued again whenever a cheaper way to it turns up; the older, dearer entry is
    // skipped here. The small margin absorbs rounding from adding and subtracting the estimate.
    if (f - heuristic(index) > g[index] + 1e-3f) continue;
    // The target can lie up to 0.71 of a cell from its own cell's centre, so even a zero radius
    // must accept 0.75.
    if (glm::length(CentreOf(x, z) - to) <= std::max(goalRadius, cell_ * 0.75f)) {
      goal = index;
      break;
    }
    for (const auto& step : kSteps) {
      const int nx = x + step[0];
      const int nz = z + step[1];
      if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
      const int next = IndexOf(nx, nz);
      const float price = cost_[next];
      if (std::isinf(price)) continue;
      const bool diagonal = step[0] != 0 && step[1] != 0;
      // No squeezing diagonally between two blocked cells.
      if (diagonal && (std::isinf(cost_[IndexOf(nx, z)]) || std::isinf(cost_[IndexOf(x, nz)]))) continue;
      // The price is that of the cell entered: a diagonal step into price 2 with 0.5 m cells costs
      // about 1.41.
      const float tentative = g[index] + price * cell_ * (diagonal ? 1.41421356f : 1.0f);
      if (tentative < g[next]) {
        g[next] = tentative;
        came[next] = index;
        open.push({tentative + heuristic(next), next});
      }
    }
  }
  if (goal < 0) return {};
  std::vector<glm::vec2> path;
  for (int at = goal; at >= 0 && at != startIndex; at = came[at])
    path.push_back(CentreOf(at % width_, at / width_));
  std::reverse(path.begin(), path.end());
  // The way ends on the exact target if its cell is free, otherwise on the last cell's centre. The
  // start cell is left out, so starting within the goal radius gives just the target, or nothing
  // when that is blocked.
  if (!std::isinf(CostAt(to))) {
    if (!path.empty())
      path.back() = to;
    else
      path.push_back(to);
  }
  return path;
}

float NavigationGrid::WorstOnLine(glm::vec2 a, glm::vec2 b) const {
  const float length = glm::length(b - a);
  // Samples at most half a cell apart; at least one step keeps the division below valid when both
  // ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.5f))));
  float worst = 0.0f;
  for (int i = 0; i <= steps; ++i) {
    worst = std::max(worst, CostAt(a + (b - a) * (static_cast<float>(i) / steps)));
    if (std::isinf(worst)) break;
  }
  return worst;
}

std::vector<glm::vec2> NavigationGrid::Smooth(const std::vector<glm::vec2>& path) const {
  if (path.size() < 3) return path;
  std::vector<glm::vec2> out{path.front()};
  size_t at = 0;
  while (at + 1 < path.size()) {
    // The furthest point that a straight line reaches no dearer than the cells the path crosses.
    size_t reach = at + 1;
    float worstOnPath = CostAt(path[at + 1]);
    // Looking a bounded way ahead keeps a long drive's smoothing quick.
    const size_t last = std::min(path.size(), at + 160);
    // A failed line does not end the search, since a later point may be in straight reach again. A
    // path crossing price 3 may be cut short through 3, but not through 5.
    for (size_t next = at + 2; next < last; ++next) {
      worstOnPath = std::max(worstOnPath, CostAt(path[next]));
      if (WorstOnLine(path[at], path[next]) > worstOnPath + 1e-3f) continue;
      reach = next;
    }
    out.push_back(path[reach]);
    at = reach;
  }
  return out;
}

}  // namespace game
