#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/engine_system.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_screen_rect.hpp"

namespace fc {

class Canvas;
class Runtime;
class GameObject;

// Routes touches to UI widgets. Devices and the scenario runner inject touches in canvas units of the
// default canvas, from the top left, y down (UiLayout::ScreenToReference converts device pixels).
//
// A touch goes to the topmost widget under it that catches taps: canvases by sortingOrder (ties by
// hierarchy order), and inside a canvas the object drawn last (later siblings over earlier ones,
// children over their parent). A widget catches taps when its object is active in the hierarchy, it has
// an enabled Image (or a Text with raycastTarget) that catches them, and no canvas group above it has
// blocksRaycasts off. The touch is then handed to the handlers (buttons, sliders, touch controls) of the
// nearest object at or above that widget that has any; an inactive or covered widget, or one under a
// group that blocks nothing, never sees it. Each touch is its own: hold a pedal and steer with another.
//
// Touch callbacks run inside the injecting call, which the device layer makes at the start of a frame
// and the scenario runner between frames, so game code sees them before its own frame steps.
class EventSystem final : public EngineSystem {
 public:
  explicit EventSystem(Runtime& engine);
  ~EventSystem() override;

  // The engine's event system, installed on first use. Install it at start-up; adding a system from
  // inside another system's step is not allowed.
  static EventSystem& Of(Runtime& engine);

  void PointerDown(int pointerId, glm::vec2 position);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position);
  // Lifts every touch (the app lost focus); handlers see their up, no clicks.
  void CancelAllPointers();

  // A press and release at one point. True when it clicked a handler that took it (an interactable
  // button, a slider, a control).
  bool Tap(glm::vec2 position);
  // A tap at the centre of the object's rectangle through the normal routing, so it reaches whatever is
  // on top there. True when an interactable handler on the object (or below it) received the click.
  bool ClickWidget(GameObject& object);
  // A touch held on the object's centre from now on / lifted. Press is true when a handler on the object
  // (or below it) took the touch; Release is true when the object was held.
  bool PressWidget(GameObject& object);
  bool ReleaseWidget(GameObject& object);
  // Moves the touch that PressWidget holds on the object to its centre plus offset (canvas units, y
  // down), as a finger dragging from there would. False when the object is not held.
  bool DragWidget(GameObject& object, glm::vec2 offset);

  // A tap at the centre of the object's rectangle would reach a handler on it (or below it) that takes
  // the tap: the widget is on screen, not covered and interactable.
  bool Reaches(GameObject& object) const;
  // The centre of an object's rectangle in the touch coordinates of the default canvas.
  static glm::vec2 TouchCentre(GameObject& object);

  // The topmost widget that catches taps there, or nullptr.
  GameObject* Raycast(glm::vec2 position) const;
  // The object whose handlers a touch there would reach (nullptr when it would reach none).
  GameObject* HandlerObjectAt(glm::vec2 position) const;
  // The object a held touch was delivered to; nullptr when the touch is not down or reached nothing.
  GameObject* PressedObject(int pointerId) const;
  int pointerCount() const { return static_cast<int>(pointers_.size()); }
  // Touches of a finger or the mouse held now, leaving out those that keys and scripts hold on widgets.
  int deviceTouchCount() const;

  // Sends the release to a held widget that went inactive or was destroyed since the touch went down.
  void OnFrameBegin() override;
  // Brings every active layout group up to date with the frame's changes before anything is drawn.
  void OnAnimate() override;

 private:
  struct Pointer {
    Ref<GameObject> target;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 position{0.0f};
  };
  struct RootCanvas {
    Canvas* canvas;
    int order;
  };

  std::vector<RootCanvas> RootCanvases() const;
  // The scene walk behind RootCanvases, redone only when the hierarchy changed: every tap and held
  // widget asks for the canvases, several times a frame.
  struct RootCandidate {
    Ref<Canvas> canvas;
    int order;
  };
  mutable std::vector<RootCandidate> rootCandidates_;
  mutable uint64_t rootCandidatesVersion_ = 0;
  GameObject* RaycastTree(GameObject& object, const UiScreenRect& parent, glm::vec2 scale, glm::vec2 position,
                          bool isRoot, const UiScreenRect& rootRect) const;
  static GameObject* HandlerObjectFor(GameObject* hit);
  // Collects the enabled handlers of an object first, since a handler may add components to it.
  static std::vector<PointerHandler*> HandlersOf(GameObject& object);
  static bool AnyAccepts(GameObject& object);
  PointerEvent MakeEvent(int pointerId, const Pointer& p, glm::vec2 previous) const;
  // Down and up at a point with a spare touch id; returns the object the click reached, if any took it.
  GameObject* TapAt(glm::vec2 position);
  static bool IsAtOrBelow(const GameObject& candidate, const GameObject& object);
  int NextSpareId();

  Runtime& engine_;
  std::map<int, Pointer> pointers_;
  // Touches held by PressWidget, by the object pressed.
  std::vector<std::pair<Ref<GameObject>, int>> widgetPresses_;
  // Devices number their touches from 0; touches that keys and scripts make start here.
  static constexpr int kFirstSpareId = 1 << 20;
  int nextSpareId_ = kFirstSpareId;
  Ref<GameObject> lastClicked_;
};

}  // namespace fc
