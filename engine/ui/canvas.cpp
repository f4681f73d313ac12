/*
 * Registers the canvas's sorting order and its two scaling settings as fields under their own
 * names.
 */
#include "engine/ui/canvas.hpp"

#include "engine/scene/reflector.hpp"

namespace fc {

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace fc
