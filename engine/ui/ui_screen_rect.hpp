#pragma once

#include <glm/glm.hpp>

namespace fc {

// A rectangle on the screen in canvas units (reference pixels of 1920x1080 at the default screen), from
// the top left with y down, the way touches and the UI renderer count.
struct UiScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a tap on the border between two buttons reaches the one on top.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace fc
