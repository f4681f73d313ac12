/*
 * Binds field names to members for the rect transform, canvas group and image, each Reflect
 * chaining Field calls on the reflector it is handed. The local scale and rotation that also shape
 * a widget's rectangle belong to its transform, so they do not appear in these lists.
 */
#include "engine/scene/reflector.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace fc {

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void CanvasGroup::Reflect(Reflector<CanvasGroup>& r) {
  r.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void Image::Reflect(Reflector<Image>& r) {
  r.Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace fc
