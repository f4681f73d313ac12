#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/render/ui_renderer.hpp"

namespace fc {

class Component;
class GameObject;
class RectTransform;
class TextRenderer;

// What a widget's draw function gets: where its rectangle landed on the canvas and the tools to draw.
struct WidgetDrawContext {
  UiRenderer& ui;
  TextRenderer& text;
  // Canvas units, top left origin, y down.
  UiRect rect;
  // Clockwise degrees of the widget as seen on screen.
  float rotation = 0.0f;
  // Finds a texture by name: a sprite in assets/sprites/ or a camera's render texture.
  std::function<TextureHandle(const std::string&)> texture;
};

// Draws the scene's UI: every top-level object with a RectTransform is a canvas that fills the screen at
// the reference resolution; below it widgets are laid out by their anchors, drawn in hierarchy order
// (later siblings on top), faded by canvas groups. Each widget type draws through a function registered
// for it, so widget kinds can be added without this class knowing them.
class CanvasDrawer {
 public:
  using DrawFunction = std::function<void(Component&, WidgetDrawContext&)>;

  CanvasDrawer();

  template <class T>
  void Register(std::function<void(T&, WidgetDrawContext&)> draw) {
    drawers_[typeid(T)] = [draw](Component& c, WidgetDrawContext& context) {
      draw(static_cast<T&>(c), context);
    };
  }

  // Draws every canvas among the roots; Begin/End of the UI renderer are the caller's.
  void Draw(const std::vector<GameObject*>& roots, UiRenderer& ui, TextRenderer& text,
            const std::function<TextureHandle(const std::string&)>& texture);

  // A widget's rectangle in canvas units (bottom left origin, y up, as RectTransform speaks), laid out
  // inside a parent rectangle.
  static UiRect Layout(const RectTransform& rect, const UiRect& parent);

 private:
  // Where the unscaled layout lands after the scales of the widget and its parents: p * scale + offset.
  struct Placement {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
  };
  void DrawTree(GameObject& object, const UiRect& parentRect, const Placement& parentPlacement,
                WidgetDrawContext& context, float canvasHeight);

  std::unordered_map<std::type_index, DrawFunction> drawers_;
};

}  // namespace fc
