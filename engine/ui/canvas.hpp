#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

// The root of a UI tree drawn over the 3D view. The canvas fills the screen; its size in canvas units is
// the screen size divided by a scale that keeps the reference resolution's width (match 0), height
// (match 1) or a logarithmic blend of the two. At a 1920x1080 screen one canvas unit is one pixel.
// Canvases with a higher sortingOrder are drawn over, and take touches before, those with a lower one.
class Canvas final : public Component {
 public:
  static void Reflect(Reflector<Canvas>& r);

  int sortingOrder = 0;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
};

}  // namespace fc
