#pragma once

#include <vector>

#include "engine/runtime/engine_system.hpp"
#include "engine/scene/object.hpp"

namespace fc {

class Button;
class GameObject;
class NavigationGroup;
class Runtime;

// Keyboard and gamepad focus for the UI, so that a panel is played without a pointer. The panel on top
// that carries a NavigationGroup and has a button to take owns the focus: Move steps a highlight to the
// nearest of its buttons in a direction, Submit clicks the highlighted one through the event system (the
// same tap a finger makes). The highlight is drawn once a key has moved or taken it and goes when a
// touch comes, so touch players never see it. While no navigable panel is up the keys go to the game.
class UiNavigator final : public EngineSystem {
 public:
  enum class Direction { Up, Down, Left, Right };

  explicit UiNavigator(Runtime& engine);
  ~UiNavigator() override;

  // The engine's navigator, installed with the other input systems (InstallInputSystems).
  static UiNavigator& Of(Runtime& engine);

  // A navigable panel is on screen with a button to take: the navigation keys are its now.
  bool active();
  // Moves the highlight towards the nearest button in that direction (it stays put when there is
  // none). False when no navigable panel is up, so that the key may serve the game instead.
  bool Move(Direction direction);
  // Clicks the highlighted button. False when no navigable panel is up.
  bool Submit();
  // The button that Submit would take; nullptr when no navigable panel is up.
  GameObject* highlighted();
  // The highlight is drawn (a key has been used since the last touch).
  bool showing() const { return showing_; }

  // Keeps the highlight on a button of the panel on top, and takes it away at a touch.
  void OnAnimate() override;

 private:
  struct Focus {
    NavigationGroup* group = nullptr;
    std::vector<GameObject*> buttons;  // in reading order: top to bottom, left to right
  };
  Focus FindFocus();
  // Settles the selection on a button of the focus (the one kept, the group's first, or the first).
  GameObject* Settle(const Focus& focus);
  void MarkHighlight(GameObject* button);

  Runtime& engine_;
  Ref<GameObject> selected_;
  Ref<Button> marked_;
  bool showing_ = false;
};

}  // namespace fc
