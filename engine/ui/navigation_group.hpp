#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {

template <class T>
class Reflector;
class GameObject;

// Marks a panel whose buttons a keyboard or a gamepad steps through (UiNavigator): while the panel is
// on screen and on top, the arrow keys or the d-pad move a highlight between its buttons and Enter or
// the pad's A takes the highlighted one. Put it on the panel object in data:
//   {"type": "NavigationGroup", "firstSelected": "btnPResume"}
// Only the panel's interactable buttons that a tap at their centre would reach take part, so a covered
// or fading button is skipped.
class NavigationGroup final : public Component {
 public:
  static void Reflect(Reflector<NavigationGroup>& r);

  NavigationGroup();
  ~NavigationGroup() override;

  // The button highlighted when the panel comes up; none: the first in reading order.
  Ref<GameObject> firstSelected;

  // Every group alive in the process, in creation order.
  static const std::vector<NavigationGroup*>& All();
};

}  // namespace fc
