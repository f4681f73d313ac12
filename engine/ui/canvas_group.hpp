#pragma once

#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

// Fades and locks a whole widget tree: alpha multiplies every widget below it (0 invisible, 1 opaque);
// without interactable or blocksRaycasts the widgets below take no taps.
class CanvasGroup final : public Component {
 public:
  static void Reflect(Reflector<CanvasGroup>& r);

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace fc
