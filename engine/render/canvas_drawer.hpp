#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.hpp"
#include "engine/render/ui_renderer.hpp"
#include "engine/ui/ui_screen_rect.hpp"

namespace fc {

class Component;
class GameObject;
class TextRenderer;

// What a widget's draw function gets: where its rectangle landed and the tools to draw.
struct WidgetDrawContext {
  UiRenderer& ui;
  TextRenderer& text;
  // In the UI renderer's canvas units, top left origin, y down.
  UiRect rect;
  // Clockwise degrees of the widget as seen on screen.
  float rotation = 0.0f;
  // The widget's canvas units to the renderer's (canvases may have their own reference resolution).
  float unitScale = 1.0f;
  // Finds a texture by name: a sprite in assets/sprites/ or a camera's render texture.
  std::function<TextureHandle(const std::string&)> texture;
};

// Draws the UI over the 3D view. Every root canvas (the outermost Canvas above its widgets; a top-level
// object with a RectTransform and no canvas counts as one at the default reference) is drawn, lower
// sortingOrder first and ties in hierarchy order, the same order the event system hands out touches in,
// so what is seen on top is what takes the tap. Rectangles come from UiLayout, the layout the event system
// uses. Inside a canvas later siblings draw over earlier ones and children over their parent; canvas
// groups fade their subtrees.
//
// Built in: images (sprites, render textures, rounded corners), texts in the font chain (Latin, Cyrillic,
// Chinese), the tints of buttons and touch controls when pressed or disabled, and the rim of a touch
// joystick. Each widget type draws through a function registered for it, so more kinds can be added
// without this class knowing them.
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

  // Draws every root canvas among the trees of these objects (all loaded scenes at once, so sorting
  // works across them); Begin/End of the UI renderer are the caller's. Tells UiLayout the screen size
  // the UI is drawn at, so touches and pictures agree.
  void Draw(const std::vector<GameObject*>& roots, UiRenderer& ui, TextRenderer& text,
            const std::function<TextureHandle(const std::string&)>& texture);

  // The color multiplier a widget's own image gets from the button or touch control on its object:
  // white normally, darker while pressed, darker and half transparent when it takes no touches.
  static glm::vec4 StateTint(const GameObject& object);
  static constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  static constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

 private:
  struct Root {
    GameObject* object;
    int sortingOrder;
  };
  void CollectRoots(GameObject& object, std::vector<Root>& roots) const;
  void DrawTree(GameObject& object, const UiScreenRect& parent, glm::vec2 scale, bool isRoot,
                const UiScreenRect& rootRect, WidgetDrawContext& context);

  std::unordered_map<std::type_index, DrawFunction> drawers_;
};

}  // namespace fc
