#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// A flat map of the ground in square cells, each with the price of crossing it, and the cheapest way
// across it. The autopilot lays one over the streets for the fire engine and a finer one over a house
// for the firefighter. Positions are world x and z.
class NavigationGrid {
 public:
  static constexpr float kBlocked = std::numeric_limits<float>::infinity();

  NavigationGrid(glm::vec2 min, glm::vec2 max, float cellSize, float baseCost = 1.0f);

  int width() const { return width_; }
  int depth() const { return depth_; }
  float cellSize() const { return cell_; }
  glm::vec2 min() const { return min_; }
  bool Contains(glm::vec2 p) const;

  // The price of crossing the cell at p: at least 1, kBlocked where nothing passes, kBlocked off the map.
  float CostAt(glm::vec2 p) const;
  // Raises the price of every cell whose centre lies within `reach` of the convex polygon to at least
  // `cost`; kBlocked makes them impassable.
  void Raise(const std::vector<glm::vec2>& polygon, float reach, float cost);
  // Sets the price of every cell whose centre lies inside the convex polygon, whatever it was.
  void Paint(const std::vector<glm::vec2>& polygon, float cost);

  // The cheapest way from `from` to within `goalRadius` of `to`, as points from the first step to the
  // last (which is `to` itself when it is passable). Empty when no way leads there. A start inside a
  // blocked cell leaves by the nearest passable one.
  std::vector<glm::vec2> FindPath(glm::vec2 from, glm::vec2 to, float goalRadius) const;
  // The path with its corners cut wherever the straight line costs no more per metre than the way it
  // replaces and crosses nothing blocked.
  std::vector<glm::vec2> Smooth(const std::vector<glm::vec2>& path) const;
  // The dearest cell a straight line crosses (kBlocked when it crosses a blocked one).
  float WorstOnLine(glm::vec2 a, glm::vec2 b) const;

 private:
  int IndexOf(int x, int z) const { return z * width_ + x; }
  glm::ivec2 CellOf(glm::vec2 p) const;
  glm::vec2 CentreOf(int x, int z) const;
  template <class Visit>
  void ForCellsNear(const std::vector<glm::vec2>& polygon, float reach, Visit visit);

  glm::vec2 min_;
  float cell_;
  int width_;
  int depth_;
  std::vector<float> cost_;
};

}  // namespace game
