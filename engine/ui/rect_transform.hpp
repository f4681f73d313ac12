#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

// Where a UI widget sits inside its parent's rectangle: anchors (0..1 of the parent), a pivot (0..1 of
// itself), a size added to the anchored span, and an offset of the pivot from the anchor point. The z
// of the anchored position is kept for transitions that move widgets in depth. Units are reference
// pixels of the canvas (1920x1080), +Y up.
class RectTransform final : public Component {
 public:
  static void Reflect(Reflector<RectTransform>& r);

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec3 anchoredPosition{0.0f};

  glm::vec2 anchoredPosition2D() const { return {anchoredPosition.x, anchoredPosition.y}; }
  void SetAnchoredPosition(glm::vec2 p) { anchoredPosition = {p.x, p.y, anchoredPosition.z}; }
};

}  // namespace fc
