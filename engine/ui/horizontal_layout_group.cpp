/*
 * Lays out the children of an object in one row by writing their anchors and anchored positions.
 * Apply() measures the object's box and passes its size on to Apply(size), which first adds up the
 * row's width and then places each child from left to right. Constructors and destructors keep a
 * process-wide list of living groups, which the event system walks every frame.
 */
#include "engine/ui/horizontal_layout_group.hpp"

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace fc {

namespace {

std::vector<HorizontalLayoutGroup*>& LayoutGroups() {
  static std::vector<HorizontalLayoutGroup*> groups;
  return groups;
}

}  // namespace

HorizontalLayoutGroup::HorizontalLayoutGroup() {
  LayoutGroups().push_back(this);
}

HorizontalLayoutGroup::~HorizontalLayoutGroup() {
  std::erase(LayoutGroups(), this);
}

const std::vector<HorizontalLayoutGroup*>& HorizontalLayoutGroup::All() {
  return LayoutGroups();
}

void HorizontalLayoutGroup::Reflect(Reflector<HorizontalLayoutGroup>& r) {
  r.Field("spacing", &HorizontalLayoutGroup::spacing)
      .Field("padding", &HorizontalLayoutGroup::padding)
      .Field("childAlignment", &HorizontalLayoutGroup::childAlignment);
}

void HorizontalLayoutGroup::Apply() {
  UiScreenRect own = UiLayout::ScreenRect(gameObject());
  glm::vec2 scale{1.0f};
  for (const Transform* t = &transform(); t; t = t->parent()) scale *= glm::vec2(t->localScale());
  // The screen rectangle includes the scales of the object and its ancestors, so they are divided
  // out to get local units. The lower bound keeps a widget scaled to zero from dividing by zero.
  Apply(own.size() / glm::max(scale, glm::vec2(1e-6f)));
}

void HorizontalLayoutGroup::Apply(glm::vec2 size) {
  std::vector<RectTransform*> row;
  float total = 0.0f;
  // The object's own flag decides, so the row is right even while the group itself is hidden.
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;
    if (!row.empty()) total += spacing;
    total += rt->sizeDelta.x;
    row.push_back(rt);
  }
  float left = padding.x, right = padding.y, top = padding.z, bottom = padding.w;
  float contentWidth = size.x - left - right;
  float contentHeight = size.y - top - bottom;
  // Two children 100 wide with spacing 20 make a total of 220. In a box 400 wide with 10 of
  // padding on each side, centred, x is 10 + (380 - 220) * 0.5 = 90. A row wider than the box
  // makes the difference negative, so a centred one sticks out evenly on both sides.
  float x = left + (contentWidth - total) * HorizontalFactor(childAlignment);
  for (RectTransform* rt : row) {
    glm::vec2 childSize = rt->sizeDelta;
    float fromTop = top + (contentHeight - childSize.y) * VerticalFactor(childAlignment);
    // Anchored to the top left corner, so the size is the child's own and the position counts from there.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
    // The position is that of the pivot, and y is negative because +Y points up from the top edge.
    // A 100x40 child at x 90, 30 from the top, with a centred pivot gets (140, -50).
    rt->SetAnchoredPosition({x + rt->pivot.x * childSize.x, -(fromTop + (1.0f - rt->pivot.y) * childSize.y)});
    x += childSize.x + spacing;
  }
}

}  // namespace fc
