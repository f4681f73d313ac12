#include "engine/render/canvas_drawer.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace fc {

CanvasDrawer::CanvasDrawer() {
  Register<Image>([](Image& image, WidgetDrawContext& context) {
    UiQuad quad;
    quad.rect = context.rect;
    quad.colour = image.color;
    quad.cornerRadius = image.cornerRadius;
    quad.rotation = context.rotation;
    if (!image.sprite.empty()) {
      quad.texture = context.texture(image.sprite);
      if (quad.texture.bottomUp) quad.uv = {0.0f, 1.0f, 1.0f, 0.0f};
    }
    context.ui.Draw(quad);
  });
}

UiRect CanvasDrawer::Layout(const RectTransform& rect, const UiRect& parent) {
  const glm::vec2 parentMin{parent.x, parent.y};
  const glm::vec2 parentSize{parent.width, parent.height};
  const glm::vec2 anchorMin = parentMin + parentSize * rect.anchorMin;
  const glm::vec2 anchorMax = parentMin + parentSize * rect.anchorMax;
  const glm::vec2 size = (anchorMax - anchorMin) + rect.sizeDelta;
  const glm::vec2 pivotAt = glm::mix(anchorMin, anchorMax, rect.pivot) + rect.anchoredPosition2D();
  const glm::vec2 min = pivotAt - size * rect.pivot;
  return {min.x, min.y, size.x, size.y};
}

void CanvasDrawer::Draw(const std::vector<GameObject*>& roots, UiRenderer& ui, TextRenderer& text,
                        const std::function<TextureHandle(const std::string&)>& texture) {
  const glm::vec2 canvas = ui.canvasSize();
  WidgetDrawContext context{ui, text, {}, 0.0f, texture};
  for (GameObject* root : roots) {
    if (root == nullptr || !root->activeInHierarchy() || root->GetComponent<RectTransform>() == nullptr)
      continue;
    DrawTree(*root, {0.0f, 0.0f, canvas.x, canvas.y}, Placement{}, context, canvas.y);
  }
}

void CanvasDrawer::DrawTree(GameObject& object, const UiRect& parentRect, const Placement& parentPlacement,
                            WidgetDrawContext& context, float canvasHeight) {
  if (!object.activeInHierarchy()) return;
  const RectTransform* rectTransform = object.GetComponent<RectTransform>();
  if (rectTransform == nullptr) return;
  const bool isCanvas = object.transform().parent() == nullptr ||
                        object.transform().parent()->gameObject().GetComponent<RectTransform>() == nullptr;
  // Layout happens unscaled; a widget's scale then works about its pivot on it and everything below it,
  // as transitions that pop a panel in expect.
  const UiRect rect = isCanvas ? parentRect : Layout(*rectTransform, parentRect);
  Placement placement = parentPlacement;
  const glm::vec3 localScale = object.transform().localScale();
  if (!isCanvas && (localScale.x != 1.0f || localScale.y != 1.0f)) {
    const glm::vec2 pivot{rect.x + rect.width * rectTransform->pivot.x,
                          rect.y + rect.height * rectTransform->pivot.y};
    placement.scale = parentPlacement.scale * glm::vec2(localScale.x, localScale.y);
    placement.offset = parentPlacement.Apply(pivot) - pivot * placement.scale;
  }
  const glm::vec2 min = placement.Apply({rect.x, rect.y});
  const glm::vec2 size = glm::vec2(rect.width, rect.height) * placement.scale;
  if (size.x <= 0.0f || size.y <= 0.0f) return;

  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  if (group != nullptr) {
    if (group->alpha <= 0.0f) return;
    context.ui.PushAlpha(group->alpha);
  }
  // A positive turn about Z is counter-clockwise on the y-up canvas; quads turn clockwise on screen.
  context.rotation = -glm::degrees(glm::roll(object.transform().localRotation()));
  context.rect = {min.x, canvasHeight - min.y - size.y, size.x, size.y};
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    auto it = drawers_.find(typeid(*component));
    if (it != drawers_.end()) it->second(*component, context);
  }
  for (Transform* child : object.transform().children()) {
    DrawTree(child->gameObject(), rect, placement, context, canvasHeight);
  }
  if (group != nullptr) context.ui.PopAlpha();
}

}  // namespace fc
