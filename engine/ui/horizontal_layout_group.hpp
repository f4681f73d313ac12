#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/ui/alignment.hpp"

namespace fc {

template <class T>
class Reflector;

// Places the active children of its object in a row, left to right by sibling index, each keeping its
// own size. The row as a whole sits in the padded box as childAlignment says. Children without a rect
// transform take no place. The layout is applied whenever a child's screen rectangle is asked for, so
// taps see changes at once, and once more before drawing (EventSystem::OnAnimate).
class HorizontalLayoutGroup final : public Component {
 public:
  static void Reflect(Reflector<HorizontalLayoutGroup>& r);

  HorizontalLayoutGroup();
  ~HorizontalLayoutGroup() override;

  float spacing = 0.0f;
  // Left, right, top, bottom, in reference pixels.
  glm::vec4 padding{0.0f};
  Alignment childAlignment = Alignment::UpperLeft;

  // Writes the anchors and anchored positions of the children for a box of that size (its own
  // rectangle in its local units); the other form measures the box first.
  void Apply(glm::vec2 size);
  void Apply();

  // Every group alive in the process, in creation order (parents before the children they hold, as
  // data builds them).
  static const std::vector<HorizontalLayoutGroup*>& All();
};

}  // namespace fc
