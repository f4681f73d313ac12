#include "engine/ui/ui_navigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/navigation_group.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

namespace {

// Buttons whose centres lie closer than this in height (canvas units) read as one row.
constexpr float kRowTolerance = 12.0f;
// A step sideways counts this much more than a step in the direction asked, so that the nearest button
// in line wins over one that is closer but off to the side.
constexpr float kSidewaysWeight = 2.0f;

bool Before(glm::vec2 a, glm::vec2 b) {
  if (std::abs(a.y - b.y) > kRowTolerance) return a.y < b.y;
  return a.x < b.x;
}

}  // namespace

UiNavigator::UiNavigator(Runtime& engine) : engine_(engine) {}

UiNavigator::~UiNavigator() {
  MarkHighlight(nullptr);
}

UiNavigator& UiNavigator::Of(Runtime& engine) {
  if (UiNavigator* existing = engine.GetSystem<UiNavigator>()) return *existing;
  return *engine.AddSystem<UiNavigator>(engine);
}

UiNavigator::Focus UiNavigator::FindFocus() {
  EventSystem& events = EventSystem::Of(engine_);
  Focus best;
  int bestOrder = std::numeric_limits<int>::min();
  for (NavigationGroup* group : NavigationGroup::All()) {
    GameObject& panel = group->gameObject();
    // The registry spans the process; only this engine's scenes count.
    if (panel.scene() != &engine_.activeScene() && panel.scene() != &engine_.persistentScene()) continue;
    if (!group->enabled() || !panel.activeInHierarchy()) continue;
    std::vector<GameObject*> buttons;
    for (Button* button : panel.GetComponentsInChildren<Button>())
      if (button->IsInteractable() && events.Reaches(button->gameObject()))
        buttons.push_back(&button->gameObject());
    if (buttons.empty()) continue;
    // Of two panels with buttons to take, the one on the canvas drawn later is on top; at a tie the
    // later one made, as a panel opened over another usually is.
    const Canvas* canvas = UiLayout::RootCanvas(panel);
    const int order = canvas ? canvas->sortingOrder : 0;
    if (order < bestOrder) continue;
    bestOrder = order;
    std::stable_sort(buttons.begin(), buttons.end(), [](GameObject* a, GameObject* b) {
      return Before(EventSystem::TouchCentre(*a), EventSystem::TouchCentre(*b));
    });
    best = {group, std::move(buttons)};
  }
  return best;
}

GameObject* UiNavigator::Settle(const Focus& focus) {
  if (!focus.group) {
    selected_.reset();
    return nullptr;
  }
  auto in = [&](GameObject* candidate) {
    return candidate &&
           std::find(focus.buttons.begin(), focus.buttons.end(), candidate) != focus.buttons.end();
  };
  if (!in(selected_.get())) {
    GameObject* first = focus.group->firstSelected.get();
    selected_ = in(first) ? first : focus.buttons.front();
  }
  return selected_.get();
}

bool UiNavigator::active() {
  return FindFocus().group != nullptr;
}

GameObject* UiNavigator::highlighted() {
  return Settle(FindFocus());
}

bool UiNavigator::Move(Direction direction) {
  const Focus focus = FindFocus();
  GameObject* from = Settle(focus);
  if (!from) return false;
  // The first key only shows where the focus is; it does not move it yet.
  if (!showing_) {
    showing_ = true;
    MarkHighlight(from);
    return true;
  }
  const glm::vec2 origin = EventSystem::TouchCentre(*from);
  GameObject* nearest = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* candidate : focus.buttons) {
    if (candidate == from) continue;
    // Touch coordinates grow down and to the right.
    const glm::vec2 d = EventSystem::TouchCentre(*candidate) - origin;
    float ahead = 0.0f;
    float aside = 0.0f;
    switch (direction) {
      case Direction::Up:
        ahead = -d.y, aside = std::abs(d.x);
        break;
      case Direction::Down:
        ahead = d.y, aside = std::abs(d.x);
        break;
      case Direction::Left:
        ahead = -d.x, aside = std::abs(d.y);
        break;
      case Direction::Right:
        ahead = d.x, aside = std::abs(d.y);
        break;
    }
    if (ahead <= 1.0f) continue;
    const float score = ahead + kSidewaysWeight * aside;
    if (score < bestScore) {
      bestScore = score;
      nearest = candidate;
    }
  }
  if (nearest) selected_ = nearest;
  MarkHighlight(selected_.get());
  return true;
}

bool UiNavigator::Submit() {
  GameObject* button = Settle(FindFocus());
  if (!button) return false;
  showing_ = true;
  MarkHighlight(button);
  EventSystem::Of(engine_).ClickWidget(*button);
  return true;
}

void UiNavigator::MarkHighlight(GameObject* button) {
  Button* mark = button ? button->GetComponent<Button>() : nullptr;
  if (marked_.get() == mark) return;
  if (Button* old = marked_.get()) old->SetHighlighted(false);
  marked_ = mark;
  if (mark) mark->SetHighlighted(true);
}

void UiNavigator::OnAnimate() {
  // A touch takes the keyboard's highlight away until the next key (a pedal a key holds is no touch).
  if (showing_ && EventSystem::Of(engine_).deviceTouchCount() > 0) showing_ = false;
  if (!showing_) {
    MarkHighlight(nullptr);
    return;
  }
  // Panels come and go between keys: the highlight follows to the panel on top.
  MarkHighlight(Settle(FindFocus()));
}

}  // namespace fc
