/*
 * Draws the UI in two steps: Draw gathers the root objects and sorts them, then DrawTree walks
 * each one, parents before children, and hands every enabled component to the drawer registered
 * for its type. The constructor fills that table. Layout works in canvas units, and unitScale
 * turns them into the renderer's units. One WidgetDrawContext serves the whole walk with its rect
 * and rotation rewritten for each object, so a drawer may rely on them only during its own call.
 */
#include "engine/render/canvas_drawer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/touch_control.hpp"
#include "engine/input/touch_joystick.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

namespace {

// Compares against ranges, not exact values, so a factor of 0.5 gives Centre without depending on
// float equality.
TextAlignX AlignX(Alignment a) {
  const float f = HorizontalFactor(a);
  return f < 0.25f ? TextAlignX::Left : (f > 0.75f ? TextAlignX::Right : TextAlignX::Centre);
}

TextAlignY AlignY(Alignment a) {
  const float f = VerticalFactor(a);
  return f < 0.25f ? TextAlignY::Top : (f > 0.75f ? TextAlignY::Bottom : TextAlignY::Middle);
}

// The rim of a joystick shows how far the knob may travel; a faint ring, so the stick's own image
// stays the main graphic.
constexpr glm::vec4 kJoystickRim{1.0f, 1.0f, 1.0f, 0.35f};
// In canvas units, like the focus frame's sizes below; the drawers multiply them by unitScale.
constexpr float kJoystickRimWidth = 4.0f;
// Bold faces are not in the font chain; a second pass a little to the right thickens the strokes.
constexpr float kBoldOffset = 0.045f;
// The keyboard's focus: a warm frame a little outside the button, bright on the dark panels and the sky.
constexpr glm::vec4 kFocusFrame{1.0f, 0.86f, 0.25f, 1.0f};
constexpr float kFocusFrameWidth = 6.0f;
constexpr float kFocusFrameGap = 8.0f;

}  // namespace

CanvasDrawer::CanvasDrawer() {
  Register<Image>([](Image& image, WidgetDrawContext& context) {
    UiQuad quad;
    quad.rect = context.rect;
    quad.color = image.color * StateTint(image.gameObject());
    quad.cornerRadius = image.cornerRadius * context.unitScale;
    quad.rotation = context.rotation;
    if (!image.sprite.empty()) {
      quad.texture = context.texture(image.sprite);
      // Such a texture has its first row at the bottom, so v runs from 1 to 0 to show it upright.
      if (quad.texture.bottomUp) quad.uv = {0.0f, 1.0f, 1.0f, 0.0f};
    }
    // Tested after the tint, so an image made fully transparent by either factor costs no quad.
    if (quad.color.a <= 0.0f) return;
    context.ui.Draw(quad);
  });
  Register<Text>([](Text& label, WidgetDrawContext& context) {
    if (label.text.empty() || label.color.a <= 0.0f) return;
    TextStyle style;
    style.fontSize = static_cast<float>(label.fontSize) * context.unitScale;
    style.color = label.color;
    style.alignX = AlignX(label.alignment);
    style.alignY = AlignY(label.alignment);
    context.text.Draw(context.ui, label.text, context.rect, style);
    if (label.bold) {
      UiRect shifted = context.rect;
      // At least one screen pixel, or small text would not look bold. At a ui scale of 2 the floor
      // is 0.5: size 10 asks for 0.45 and gets 0.5, size 40 gets 1.8.
      shifted.x += std::max(1.0f / context.ui.scale(), style.fontSize * kBoldOffset);
      context.text.Draw(context.ui, label.text, shifted, style);
    }
  });
  // Drawn after the button's own image and before its label, so the caption stays readable.
  Register<Button>([](Button& button, WidgetDrawContext& context) {
    if (!button.isHighlighted()) return;
    const float gap = kFocusFrameGap * context.unitScale;
    const Image* image = button.gameObject().GetComponent<Image>();
    UiQuad frame;
    // Grows by the gap on all four sides: with a unitScale of 1, a 200x60 button gets a 216x76
    // frame.
    frame.rect = {context.rect.x - gap, context.rect.y - gap, context.rect.width + 2.0f * gap,
                  context.rect.height + 2.0f * gap};
    frame.color = kFocusFrame;
    frame.border = kFocusFrameWidth * context.unitScale;
    // Adding the gap keeps the frame's corners parallel to the image's: a radius of 12 becomes 20.
    frame.cornerRadius = (image ? image->cornerRadius : 0.0f) * context.unitScale + gap;
    frame.rotation = context.rotation;
    context.ui.Draw(frame);
  });
  Register<TouchJoystick>([](TouchJoystick& stick, WidgetDrawContext& context) {
    if (!stick.visible || stick.radius <= 0.0f) return;
    const float r = stick.radius * context.unitScale;
    const float cx = context.rect.x + context.rect.width * 0.5f;
    const float cy = context.rect.y + context.rect.height * 0.5f;
    UiQuad rim;
    // Sized by the stick's radius, not by its rectangle, and centred on it. A corner radius of
    // half the side makes the square a circle.
    rim.rect = {cx - r, cy - r, 2.0f * r, 2.0f * r};
    rim.color = kJoystickRim * StateTint(stick.gameObject());
    rim.cornerRadius = r;
    rim.border = kJoystickRimWidth * context.unitScale;
    context.ui.Draw(rim);
  });
}

// The first component with something to say decides: button, then slider, then touch control.
// Disabled components are passed over, and white leaves the colour unchanged in the
// multiplication.
glm::vec4 CanvasDrawer::StateTint(const GameObject& object) {
  if (const Button* button = object.GetComponent<Button>(); button != nullptr && button->enabled()) {
    if (!button->IsInteractable()) return kDisabledTint;
    if (button->isPressed()) return kPressedTint;
  }
  if (const Slider* slider = object.GetComponent<Slider>(); slider != nullptr && slider->enabled()) {
    if (!slider->IsInteractable()) return kDisabledTint;
  }
  if (const TouchControl* control = object.GetComponent<TouchControl>();
      control != nullptr && control->enabled()) {
    if (!control->activated) return kDisabledTint;
    if (control->Held()) return kPressedTint;
  }
  return glm::vec4(1.0f);
}

// The search stops at a root, so a canvas nested below one is drawn as part of that tree and its
// sortingOrder is not looked at. An object whose own canvas is disabled is no root, but its
// children are still searched.
void CanvasDrawer::CollectRoots(GameObject& object, std::vector<Root>& roots) const {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->enabled()) {
    roots.push_back({&object, canvas->sortingOrder});
    return;
  }
  // A top-level rectangle without a canvas stands for one at the default reference.
  if (object.transform().parent() == nullptr && object.GetComponent<RectTransform>() != nullptr &&
      object.GetComponent<Canvas>() == nullptr) {
    roots.push_back({&object, 0});
    return;
  }
  for (Transform* child : object.transform().children()) CollectRoots(child->gameObject(), roots);
}

void CanvasDrawer::Draw(const std::vector<GameObject*>& objects, UiRenderer& ui, TextRenderer& text,
                        const std::function<TextureHandle(const std::string&)>& texture) {
  // Size in screen pixels. It is set before the canvas calls below, which are given no screen size
  // of their own.
  const glm::vec2 screen = ui.canvasSize() * ui.scale();
  UiLayout::SetScreenSize(screen);
  std::vector<Root> roots;
  for (GameObject* object : objects)
    if (object != nullptr) CollectRoots(*object, roots);
  // Stable, so roots with equal sortingOrder keep the order in which they were collected and the
  // later one is drawn on top.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Root& a, const Root& b) { return a.sortingOrder < b.sortingOrder; });

  WidgetDrawContext context{ui, text, {}, 0.0f, 1.0f, texture};
  for (const Root& root : roots) {
    const Canvas* canvas = root.object->GetComponent<Canvas>();
    const float canvasScale = canvas != nullptr ? UiLayout::CanvasScale(*canvas)
                                                : UiLayout::CanvasScale(screen, {1920.0f, 1080.0f}, 0.5f);
    // Canvas units to pixels, then pixels to renderer units. With a canvas scale of 1.5 and a ui
    // scale of 2 the factor is 0.75: 100 canvas units become 75 renderer units, or 150 pixels.
    context.unitScale = canvasScale / std::max(ui.scale(), 1e-6f);
    const UiScreenRect rootRect =
        canvas != nullptr ? UiLayout::CanvasRect(*canvas)
                          : UiScreenRect{0.0f, 0.0f, screen.x / canvasScale, screen.y / canvasScale};
    DrawTree(*root.object, rootRect, glm::vec2(1.0f), true, rootRect, context);
  }
}

void CanvasDrawer::DrawTree(GameObject& object, const UiScreenRect& parent, glm::vec2 scale, bool isRoot,
                            const UiScreenRect& rootRect, WidgetDrawContext& context) {
  if (!object.activeInHierarchy()) return;
  // The same walk as the event system's, so a widget is drawn exactly where it takes touches.
  const UiScreenRect rect = isRoot ? rootRect : UiLayout::ChildRect(parent, scale, object);
  // The root's rectangle comes from the canvas and not from ChildRect, so its own scale is picked
  // up here for its children.
  if (isRoot) scale = glm::vec2(object.transform().localScale());

  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  const bool fades = group != nullptr && group->enabled();
  if (fades) {
    // Returns before PushAlpha, so the alpha stack stays balanced while the whole subtree is
    // skipped.
    if (group->alpha <= 0.0f) return;
    context.ui.PushAlpha(group->alpha);
  }
  // An object without area draws nothing itself, but its children are still visited, as they can
  // have a size of their own.
  if (rect.width > 0.0f && rect.height > 0.0f) {
    // A positive turn about Z is counter-clockwise on the y-up canvas; quads turn clockwise on screen.
    context.rotation = -glm::degrees(glm::roll(object.transform().localRotation()));
    const float u = context.unitScale;
    context.rect = {rect.x * u, rect.y * u, rect.width * u, rect.height * u};
    // Components draw in the order the object holds them and before any child, so that order
    // decides what covers what within one widget.
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      const Component& drawn = *component;
      // typeid of the reference gives the component's real type, and the lookup is exact: a class
      // derived from a registered one needs its own drawer. Components without a drawer are
      // skipped.
      auto it = drawers_.find(typeid(drawn));
      if (it != drawers_.end()) it->second(*component, context);
    }
  }
  for (Transform* child : object.transform().children())
    DrawTree(child->gameObject(), rect, scale, false, rootRect, context);
  // Popped after the children, so the group's alpha covers the whole subtree.
  if (fades) context.ui.PopAlpha();
}

}  // namespace fc
