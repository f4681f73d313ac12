/*
 * Works out UI rectangles on demand from the transform tree and the window size in gScreenSize; no
 * result is cached, so a resize shows in the next query. ScreenRect gathers the object's
 * ancestors, starts from the outermost canvas and applies ChildRect level by level, carrying the
 * accumulated scale down. The group queries climb the same parent chain. ChildRect runs an enabled
 * layout group before reading its child, so asking for a rectangle can also trigger layout.
 */
#include "engine/ui/ui_layout.hpp"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace fc {

namespace {

const glm::vec2 kDefaultReference{1920.0f, 1080.0f};
constexpr float kDefaultMatch = 0.5f;
glm::vec2 gScreenSize = kDefaultReference;

// Climbs from the object to the top of its tree and stops at the first enabled group that fails
// the test. With no enabled group on the way the answer is true.
template <class Test>
bool AllGroups(const GameObject& object, Test test) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !test(*g)) return false;
  return true;
}

}  // namespace

void UiLayout::SetScreenSize(glm::vec2 pixels) {
  // A minimised window may report nothing; keep the layout finite.
  gScreenSize = glm::max(pixels, glm::vec2(1.0f));
}

glm::vec2 UiLayout::screenSize() {
  return gScreenSize;
}

float UiLayout::CanvasScale(glm::vec2 screenPixels, glm::vec2 referenceResolution, float match) {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  float logWidth = std::log2(screenPixels.x / referenceResolution.x);
  float logHeight = std::log2(screenPixels.y / referenceResolution.y);
  float m = glm::clamp(match, 0.0f, 1.0f);
  // Blending the logarithms makes opposite changes cancel: a screen twice as wide and half as tall
  // as the reference gives scale 1 at match 0.5. At 3840x1080 against 1920x1080 the logs are 1 and
  // 0, so the scale is 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float UiLayout::CanvasScale(const Canvas& canvas) {
  return CanvasScale(gScreenSize, canvas.referenceResolution, canvas.matchWidthOrHeight);
}

UiScreenRect UiLayout::CanvasRect(const Canvas& canvas) {
  glm::vec2 size = gScreenSize / CanvasScale(canvas);
  return {0.0f, 0.0f, size.x, size.y};
}

glm::vec2 UiLayout::ScreenToReference(glm::vec2 pixels) {
  return pixels / CanvasScale(gScreenSize, kDefaultReference, kDefaultMatch);
}

glm::vec2 UiLayout::ReferenceToCanvas(const Canvas& canvas, glm::vec2 reference) {
  // Goes by way of device pixels. On a 1920x1080 screen a canvas with reference 960x540 has scale
  // 2, so a touch at x 1000 lands at 500 in its units.
  return reference * CanvasScale(gScreenSize, kDefaultReference, kDefaultMatch) / CanvasScale(canvas);
}

glm::vec2 UiLayout::CanvasToReference(const Canvas& canvas, glm::vec2 canvasPoint) {
  return canvasPoint * CanvasScale(canvas) / CanvasScale(gScreenSize, kDefaultReference, kDefaultMatch);
}

Canvas* UiLayout::RootCanvas(const GameObject& object) {
  Canvas* root = nullptr;
  // No early exit: each canvas found higher up replaces the last, which leaves the outermost.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

namespace {

// A widget turned about its vertical or horizontal axis (a card that flips) shows foreshortened: each of
// its axes as long as it looks from the front. A turn in the screen's plane changes no length; the
// drawer turns the quad for that.
glm::vec2 Foreshortening(const glm::quat& rotation) {
  // No rotation, the common case, needs no vector work. Otherwise a turn of 60 degrees about the
  // vertical axis halves the width, and one of 180 gives full width again, never a negative one.
  if (rotation.w >= 1.0f - 1e-7f) return glm::vec2(1.0f);
  const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 y = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  return {glm::length(glm::vec2(x)), glm::length(glm::vec2(y))};
}

}  // namespace

UiScreenRect UiLayout::ChildRect(const fc::UiScreenRect& parent, glm::vec2& scale, const GameObject& child) {
  glm::vec2 localScale =
      glm::vec2(child.transform().localScale()) * Foreshortening(child.transform().localRotation());
  RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) {
    // The rectangle passes through unscaled, yet the local scale still reaches the sizes and
    // offsets of the children below.
    scale *= localScale;
    return parent;
  }
  // A layout group owns its children's placement; bring it up to date before reading it.
  if (const Transform* p = child.transform().parent())
    if (HorizontalLayoutGroup* group = p->gameObject().GetComponent<HorizontalLayoutGroup>())
      if (group->enabled()) group->Apply(parent.size() / glm::max(scale, glm::vec2(1e-6f)));

  // Work with +Y up from the parent's bottom left, as the rect transform is written.
  glm::vec2 parentSize = parent.size();
  glm::vec2 anchorLow = rt->anchorMin * parentSize;
  glm::vec2 anchorHigh = rt->anchorMax * parentSize;
  // Anchors span a share of a parent that is already scaled, so only sizeDelta takes the inherited
  // scale. In a parent 400 wide with both anchors at 0.5, sizeDelta 100 and scale 2 give 200; a
  // local scale of 0.5 then makes it 100, and a pivot of 0.5 puts the left edge at 150.
  glm::vec2 size = (anchorHigh - anchorLow) + rt->sizeDelta * scale;
  glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition2D() * scale;
  glm::vec2 scaledSize = size * localScale;
  glm::vec2 low = pivotPoint - rt->pivot * scaledSize;
  // Multiplied in only now, since the lines above need the parent's scale without the child's own.
  scale *= localScale;

  fc::UiScreenRect r;
  r.x = parent.x + low.x;
  // Flips to y down by measuring from the parent's top to the child's top edge: in a parent 1080
  // high, a child 50 high whose low edge is at 100 starts at 930.
  r.y = parent.y + parentSize.y - (low.y + scaledSize.y);
  r.width = scaledSize.x;
  r.height = scaledSize.y;
  return r;
}

UiScreenRect UiLayout::ScreenRect(const GameObject& object) {
  // The chain from the root canvas (or the top) down to the object.
  std::vector<const GameObject*> chain;
  const GameObject* top = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    if (t->gameObject().GetComponent<Canvas>()) top = &t->gameObject();
  }
  fc::UiScreenRect rect;
  glm::vec2 scale{1.0f};
  size_t start = chain.size();
  if (top) {
    const Canvas& canvas = *top->GetComponent<Canvas>();
    rect = CanvasRect(canvas);
    scale = glm::vec2(top->transform().localScale());
    while (start > 0 && chain[start - 1] != top) --start;
    // Steps past the canvas itself, whose rectangle and scale are already set; if it is the object
    // asked about, the loop below does not run.
    --start;
  } else {
    glm::vec2 size = gScreenSize / CanvasScale(gScreenSize, kDefaultReference, kDefaultMatch);
    rect = {0.0f, 0.0f, size.x, size.y};
  }
  for (size_t i = start; i-- > 0;) rect = ChildRect(rect, scale, *chain[i]);
  return rect;
}

UiScreenRect UiLayout::ScreenRect(const RectTransform& rect) {
  return ScreenRect(rect.gameObject());
}

float UiLayout::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled()) alpha *= g->alpha;
  return alpha;
}

bool UiLayout::GroupsInteractable(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool UiLayout::GroupsBlockRaycasts(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace fc
