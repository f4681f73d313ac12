#include "game/hud/left_handed_layout.hpp"

#include <algorithm>
#include <utility>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/my_game_saver.hpp"

namespace game {

namespace {

fc::RectTransform* RectOf(const fc::Ref<fc::GameObject>& object) {
  return object ? object->GetComponent<fc::RectTransform>() : nullptr;
}

// Across the vertical middle of the parent: anchors and pivot from the other edge, offset the other way.
void MirrorRect(fc::RectTransform& rect) {
  const float min = rect.anchorMin.x;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - min;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.SetAnchoredPosition({-rect.anchoredPosition.x, rect.anchoredPosition.y});
}

}  // namespace

void LeftHandedLayout::Reflect(fc::Reflector<LeftHandedLayout>& r) {
  r.Field("controls", &LeftHandedLayout::controls)
      .Field("keepOrderA", &LeftHandedLayout::keepOrderA)
      .Field("keepOrderB", &LeftHandedLayout::keepOrderB)
      .Field("mirrored", &LeftHandedLayout::mirrored)
      .Op("Mirror", &LeftHandedLayout::Mirror);
}

void LeftHandedLayout::OnCreate() {
  if (MyGameSaver::CLeftHanded() != 0) Mirror();
}

void LeftHandedLayout::Mirror() {
  for (const auto& control : controls)
    if (fc::RectTransform* rect = RectOf(control)) MirrorRect(*rect);
  // Mirrored, a pair side by side has swapped order; trading places puts it back.
  const size_t pairs = std::min(keepOrderA.size(), keepOrderB.size());
  for (size_t k = 0; k < pairs; ++k) {
    fc::RectTransform* a = RectOf(keepOrderA[k]);
    fc::RectTransform* b = RectOf(keepOrderB[k]);
    if (!a || !b) continue;
    const glm::vec2 at = a->anchoredPosition2D();
    a->SetAnchoredPosition(b->anchoredPosition2D());
    b->SetAnchoredPosition(at);
  }
  mirrored = !mirrored;
}

}  // namespace game
