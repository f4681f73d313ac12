#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/ui/alignment.hpp"

namespace fc {

template <class T>
class Reflector;

// A text label drawn in its rect transform's box. The text is shown as it stands: callers that want
// capitals upper-case it themselves. Labels let taps through unless raycastTarget is set, so a caption
// over a button never stands in the button's way.
class Text final : public Component {
 public:
  static void Reflect(Reflector<Text>& r);

  std::string text;
  // Pixel height of a line at the reference resolution.
  int fontSize = 32;
  Alignment alignment = Alignment::MiddleCenter;
  glm::vec4 color{1.0f};
  bool bold = false;
  // A font of the render's font library by name; empty for the default.
  std::string font;
  bool raycastTarget = false;
};

}  // namespace fc
