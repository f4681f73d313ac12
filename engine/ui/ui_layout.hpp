#pragma once

#include <glm/glm.hpp>

#include "engine/ui/ui_screen_rect.hpp"

namespace fc {

class Canvas;
class GameObject;
class RectTransform;

// The one place where UI rectangles are worked out, for the event system and the renderer alike.
//
// Screen and canvas units: the window reports its size in pixels (SetScreenSize); each canvas divides
// that by its scale, so a canvas is 1920x1080 units at a 1920x1080 screen and keeps its reference height
// and width balanced on other shapes. Touches arrive in canvas units of the default canvas (reference
// 1920x1080, match 0.5) from the top left, y down; ScreenToReference converts device pixels to them.
//
// A rect transform is read with +Y up inside its parent (anchor 0 bottom, 1 top); every rectangle that
// leaves this class is a UiScreenRect, y down. The object's local scale (x, y) scales its rectangle and
// everything below it about its pivot, as panel transitions expect. An object without a rect transform
// fills its parent.
class UiLayout {
 public:
  // Window size in pixels; 1920x1080 until the window says otherwise.
  static void SetScreenSize(glm::vec2 pixels);
  static glm::vec2 screenSize();

  // Canvas units to pixels for a canvas of that reference size and match.
  static float CanvasScale(glm::vec2 screenPixels, glm::vec2 referenceResolution, float match);
  static float CanvasScale(const Canvas& canvas);
  // The canvas's rectangle in its own units: (0, 0) to the screen size over its scale.
  static UiScreenRect CanvasRect(const Canvas& canvas);
  // Device pixels to touch positions (canvas units of the default canvas).
  static glm::vec2 ScreenToReference(glm::vec2 pixels);
  // A touch position in the units of that canvas (the same unless the canvas has its own reference).
  static glm::vec2 ReferenceToCanvas(const Canvas& canvas, glm::vec2 reference);
  static glm::vec2 CanvasToReference(const Canvas& canvas, glm::vec2 canvasPoint);

  // The outermost canvas above the object (itself included), or nullptr when it is not under one.
  static Canvas* RootCanvas(const GameObject& object);
  // The object's rectangle through its parents up to its root canvas; under no canvas the default
  // canvas's rectangle stands in for the root.
  static UiScreenRect ScreenRect(const GameObject& object);
  static UiScreenRect ScreenRect(const RectTransform& rect);

  // A child's rectangle from its parent's rectangle and the scale accumulated above it. `scale` comes in
  // as the parent's and leaves as the child's, ready for the child's own children.
  static UiScreenRect ChildRect(const UiScreenRect& parent, glm::vec2& scale, const GameObject& child);

  // Canvas groups from the object up: the product of their alphas, and whether all let it take taps
  // (interactable) and catch them at all (blocksRaycasts). Disabled groups do not count.
  static float EffectiveAlpha(const GameObject& object);
  static bool GroupsInteractable(const GameObject& object);
  static bool GroupsBlockRaycasts(const GameObject& object);
};

}  // namespace fc
