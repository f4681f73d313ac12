/*
 * Finds the widget under a touch and delivers the touch's down, drag, up and click to that
 * widget's handlers. A down searches the canvases from the top, climbs from the hit to the nearest
 * object with enabled handlers and stores it in pointers_; later moves and the up go to that
 * stored object wherever the finger is. Taps and presses made by scripts use the same three
 * pointer calls with spare ids, and widgetPresses_ remembers which id holds which object. Once a
 * frame, touches whose widget has gone are released, and layout groups are applied in the animate
 * step.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

namespace {

bool CatchesTaps(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
    if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget) return true;
  }
  return false;
}

// True when an enabled group on this very object has blocksRaycasts off. Groups higher up need no
// check here, because RaycastTree gives up on a whole subtree as soon as its top object answers
// true.
bool BlocksNothing(const GameObject& object) {
  for (CanvasGroup* g : object.GetComponents<CanvasGroup>())
    if (g->enabled() && !g->blocksRaycasts) return true;
  return false;
}

}  // namespace

EventSystem::EventSystem(Runtime& engine) : engine_(engine) {}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Of(Runtime& engine) {
  if (EventSystem* existing = engine.GetSystem<EventSystem>()) return *existing;
  return *engine.AddSystem<EventSystem>(engine);
}

std::vector<EventSystem::RootCanvas> EventSystem::RootCanvases() const {
  std::vector<RootCanvas> roots;
  // The cached candidates hold for as long as the hierarchy version stands still.
  bool stale = rootCandidatesVersion_ != Scene::hierarchyVersion();
  if (!stale) {
    roots.reserve(rootCandidates_.size());
    for (const RootCandidate& candidate : rootCandidates_) {
      Canvas* canvas = candidate.canvas.get();
      // A cached canvas that no longer resolves forces the full walk below, even if the version
      // did not change.
      if (!canvas) {
        stale = true;
        break;
      }
      // Disabled canvases stay among the candidates and are filtered on each call, so switching
      // one on or off needs no new walk.
      if (canvas->enabled()) roots.push_back({canvas, candidate.order});
    }
  }
  if (stale) {
    rootCandidates_.clear();
    roots.clear();
    int order = 0;
    engine_.ForEachObject([&](GameObject& go) {
      ++order;
      if (!go.activeInHierarchy()) return;
      Canvas* canvas = go.GetComponent<Canvas>();
      // A canvas nested under another one is not a root; its objects are reached through the outer
      // canvas's tree.
      if (!canvas || UiLayout::RootCanvas(go) != canvas) return;
      rootCandidates_.push_back({Ref<Canvas>(canvas), order});
      if (canvas->enabled()) roots.push_back({canvas, order});
    });
    rootCandidatesVersion_ = Scene::hierarchyVersion();
  }
  // The candidates are in walk order and the sort is stable, so canvases with equal sortingOrder
  // keep hierarchy order. With orders 1, 0, 1 for A, B, C the result is B, A, C, and Raycast,
  // going backwards, asks C first.
  std::stable_sort(roots.begin(), roots.end(), [](const RootCanvas& a, const RootCanvas& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  return roots;
}

GameObject* EventSystem::RaycastTree(GameObject& object, const UiScreenRect& parent, glm::vec2 scale,
                                     glm::vec2 position, bool isRoot, const UiScreenRect& rootRect) const {
  // Returning here drops the object together with everything below it.
  if (!object.activeInHierarchy() || BlocksNothing(object)) return nullptr;
  UiScreenRect rect = isRoot ? rootRect : UiLayout::ChildRect(parent, scale, object);
  // The root takes its rectangle from the canvas and starts the scale from its own transform,
  // replacing the value passed in.
  if (isRoot) scale = glm::vec2(object.transform().localScale());
  // Later children are drawn over earlier ones and over their parent, so they are asked first.
  const auto& children = object.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = RaycastTree((*it)->gameObject(), rect, scale, position, false, rootRect))
      return hit;
  // Tested only after the children, and not as a condition for them, so a child that sticks out of
  // its parent's rectangle can still be hit.
  if (CatchesTaps(object) && rect.Contains(position)) return &object;
  return nullptr;
}

GameObject* EventSystem::Raycast(glm::vec2 position) const {
  std::vector<RootCanvas> roots = RootCanvases();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    Canvas& canvas = *it->canvas;
    // Each canvas may have its own scale, so the reference position is converted anew for each one
    // before its tree is searched.
    glm::vec2 local = UiLayout::ReferenceToCanvas(canvas, position);
    UiScreenRect rootRect = UiLayout::CanvasRect(canvas);
    if (GameObject* hit = RaycastTree(canvas.gameObject(), rootRect, glm::vec2(1.0f), local, true, rootRect))
      return hit;
  }
  return nullptr;
}

std::vector<PointerHandler*> EventSystem::HandlersOf(GameObject& object) {
  std::vector<PointerHandler*> handlers;
  for (const auto& c : object.components())
    if (c->enabled())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
  return handlers;
}

bool EventSystem::AnyAccepts(GameObject& object) {
  for (PointerHandler* h : HandlersOf(object))
    if (h->AcceptsPointer()) return true;
  return false;
}

GameObject* EventSystem::HandlerObjectFor(GameObject* hit) {
  // Objects whose handlers are all disabled are passed over on the way up. One whose enabled
  // handlers refuse the touch still ends the climb, which is how a disabled button swallows a tap.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (!HandlersOf(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

GameObject* EventSystem::HandlerObjectAt(glm::vec2 position) const {
  return HandlerObjectFor(Raycast(position));
}

GameObject* EventSystem::PressedObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.target.get();
}

PointerEvent EventSystem::MakeEvent(int pointerId, const Pointer& p, glm::vec2 previous) const {
  PointerEvent e;
  e.pointerId = pointerId;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.delta = p.position - previous;
  // Handlers measure against their own rectangles, so they get positions in their canvas's units.
  if (GameObject* target = p.target.get())
    if (Canvas* canvas = UiLayout::RootCanvas(*target)) {
      e.position = UiLayout::ReferenceToCanvas(*canvas, e.position);
      e.pressPosition = UiLayout::ReferenceToCanvas(*canvas, e.pressPosition);
      e.delta = UiLayout::ReferenceToCanvas(*canvas, e.delta);
    }
  return e;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
  engine_.NoteInput();
  // A down for a touch that is already down means its up was lost; finish it first.
  if (pointers_.count(pointerId)) PointerUp(pointerId, pointers_[pointerId].position);
  Pointer p;
  p.pressPosition = p.position = position;
  GameObject* target = HandlerObjectAt(position);
  p.target = target;
  // Stored before the handlers run, so they already find the touch held, and stored even when it
  // reached nothing, so that its moves and its up are still recognised.
  pointers_[pointerId] = p;
  if (!target) return;
  PointerEvent e = MakeEvent(pointerId, p, position);
  for (PointerHandler* h : HandlersOf(*target)) h->OnPointerDown(e);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  glm::vec2 previous = it->second.position;
  // Updated even when no widget holds the touch. The next delta counts from here: moves to x 10,
  // 25 and 30 after a press at 0 give 10, 15 and 5.
  it->second.position = position;
  if (position != previous) engine_.NoteInput();
  GameObject* target = it->second.target.get();
  if (!target || position == previous) return;
  PointerEvent e = MakeEvent(pointerId, it->second, previous);
  for (PointerHandler* h : HandlersOf(*target)) h->OnDrag(e);
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
  engine_.NoteInput();
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer p = it->second;
  // Taken out of the map before any handler runs, so a handler that cancels all touches cannot
  // cause a second release for this one. The copy in p carries the data from here on.
  pointers_.erase(it);
  glm::vec2 previous = p.position;
  p.position = position;
  GameObject* target = p.target.get();
  if (!target) return;
  PointerEvent e = MakeEvent(pointerId, p, previous);
  for (PointerHandler* h : HandlersOf(*target)) h->OnPointerUp(e);
  // A click needs the release over the same widget; an up handler may have moved or hidden things, so
  // ask again where the touch is now.
  if (target->activeInHierarchy() && HandlerObjectAt(position) == target) {
    // Noted before the click handlers run; TapAt reads it to learn whether the click was
    // delivered.
    lastClicked_ = target;
    for (PointerHandler* h : HandlersOf(*target)) h->OnPointerClick(e);
  }
}

void EventSystem::CancelAllPointers() {
  std::map<int, Pointer> held;
  // The map is emptied first, so handlers see no touch held while they get their releases, and
  // touches they start are kept apart from the ones being cancelled.
  held.swap(pointers_);
  widgetPresses_.clear();
  for (auto& [id, p] : held) {
    GameObject* target = p.target.get();
    if (!target) continue;
    PointerEvent e = MakeEvent(id, p, p.position);
    for (PointerHandler* h : HandlersOf(*target)) h->OnPointerUp(e);
  }
}

int EventSystem::deviceTouchCount() const {
  int count = 0;
  // The comparison adds 1 for a device id and 0 for a spare one.
  for (const auto& [id, pointer] : pointers_) count += id < kFirstSpareId;
  return count;
}

int EventSystem::NextSpareId() {
  while (pointers_.count(nextSpareId_)) ++nextSpareId_;
  // Moves past the id just given, so a touch that has been lifted does not hand its id straight to
  // the next one.
  return nextSpareId_++;
}

GameObject* EventSystem::TapAt(glm::vec2 position) {
  int id = NextSpareId();
  PointerDown(id, position);
  GameObject* target = PressedObject(id);
  // Asked while the touch is down, since the up and click handlers may disable the button they
  // belong to.
  bool accepted = target && AnyAccepts(*target);
  // Without this, an earlier click on the same object would pass for this tap's click.
  lastClicked_.reset();
  PointerUp(id, position);
  // The click reached it only if the release landed on the same widget; the click itself may have
  // hidden it since.
  return accepted && lastClicked_ == target ? target : nullptr;
}

bool EventSystem::Tap(glm::vec2 position) {
  engine_.NoteInput();
  return TapAt(position) != nullptr;
}

bool EventSystem::IsAtOrBelow(const GameObject& candidate, const GameObject& object) {
  for (const Transform* t = &candidate.transform(); t; t = t->parent())
    if (&t->gameObject() == &object) return true;
  return false;
}

glm::vec2 EventSystem::TouchCentre(GameObject& object) {
  // The rectangle is in the units of the object's own canvas; touches are injected in reference
  // units, so the centre is converted back, the reverse of what Raycast does.
  glm::vec2 centre = UiLayout::ScreenRect(object).center();
  if (Canvas* canvas = UiLayout::RootCanvas(object)) centre = UiLayout::CanvasToReference(*canvas, centre);
  return centre;
}

bool EventSystem::Reaches(GameObject& object) const {
  if (!object.activeInHierarchy()) return false;
  GameObject* reached = HandlerObjectAt(TouchCentre(object));
  // A handler above the object does not count: for a label inside a button the tap would reach the
  // button, and the answer is false.
  return reached && IsAtOrBelow(*reached, object) && AnyAccepts(*reached);
}

bool EventSystem::ClickWidget(GameObject& object) {
  engine_.NoteInput();
  if (!object.activeInHierarchy()) return false;
  // Where the click goes is decided before it runs: a click handler may well hide the widget.
  const glm::vec2 centre = TouchCentre(object);
  if (!Reaches(object)) {
    // Still a tap as a player would make it: it lands on whatever covers the widget.
    TapAt(centre);
    return false;
  }
  return TapAt(centre) != nullptr;
}

bool EventSystem::PressWidget(GameObject& object) {
  engine_.NoteInput();
  if (!object.activeInHierarchy()) return false;
  // An object has at most one held press, so an older one is lifted before the new one starts.
  ReleaseWidget(object);
  const glm::vec2 centre = TouchCentre(object);
  int id = NextSpareId();
  PointerDown(id, centre);
  // Recorded whatever the touch landed on. Even after a false result the touch is still down, and
  // ReleaseWidget is what lifts it.
  widgetPresses_.push_back({Ref<GameObject>(&object), id});
  GameObject* target = PressedObject(id);
  return target && IsAtOrBelow(*target, object) && AnyAccepts(*target);
}

bool EventSystem::ReleaseWidget(GameObject& object) {
  engine_.NoteInput();
  auto it = std::find_if(widgetPresses_.begin(), widgetPresses_.end(),
                         [&](const auto& entry) { return entry.first.get() == &object; });
  if (it == widgetPresses_.end()) return false;
  int id = it->second;
  widgetPresses_.erase(it);
  auto p = pointers_.find(id);
  // The touch may already have been lifted through its id, in which case there is nothing left to
  // release.
  if (p == pointers_.end()) return false;
  PointerUp(id, p->second.position);
  return true;
}

bool EventSystem::DragWidget(GameObject& object, glm::vec2 offset) {
  engine_.NoteInput();
  auto it = std::find_if(widgetPresses_.begin(), widgetPresses_.end(),
                         [&](const auto& entry) { return entry.first.get() == &object; });
  if (it == widgetPresses_.end() || pointers_.count(it->second) == 0) return false;
  // The offset counts from the press point, not from the last position: offsets of 50 and then 80
  // move the touch by 50 and then by 30.
  PointerMove(it->second, pointers_[it->second].pressPosition + offset);
  return true;
}

void EventSystem::OnFrameBegin() {
  // Presses of widgets destroyed since are forgotten.
  std::erase_if(widgetPresses_, [](const auto& entry) { return !entry.first; });
  for (auto& [id, p] : pointers_) {
    // A null handle means the touch reached nothing or was already let go here. A destroyed target
    // still has a handle but resolves to nullptr, so it goes on to the reset below without a
    // release.
    if (p.target.handle().IsNull()) continue;
    GameObject* target = p.target.get();
    if (target && target->activeInHierarchy()) continue;
    // The widget went away under the finger: it gets its release once, and the touch goes on
    // reaching nothing until it is lifted.
    if (target) {
      PointerEvent e = MakeEvent(id, p, p.position);
      for (PointerHandler* h : HandlersOf(*target)) h->OnPointerUp(e);
    }
    // From here on PointerMove and PointerUp find no target, so the widget gets neither drags nor
    // a second up.
    p.target.reset();
  }
}

void EventSystem::OnAnimate() {
  for (HorizontalLayoutGroup* group : HorizontalLayoutGroup::All())
    if (group->enabled() && group->gameObject().activeInHierarchy()) group->Apply();
}

}  // namespace fc
