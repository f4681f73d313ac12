#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

// A colored rectangle, optionally showing a sprite (an image in assets/sprites/ by name) or a rounded
// panel. raycastTarget makes it catch taps (buttons need an image that does).
class Image final : public Component {
 public:
  static void Reflect(Reflector<Image>& r);

  glm::vec4 color{1.0f};
  std::string sprite;
  // Corner radius in reference pixels for sprite-less panels and buttons.
  float cornerRadius = 0.0f;
  bool raycastTarget = true;
};

}  // namespace fc
