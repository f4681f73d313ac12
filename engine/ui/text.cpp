/*
 * Binds the label's fields to the names the reflector knows them by; each is exposed directly,
 * with no setter between.
 */
#include "engine/ui/text.hpp"

#include "engine/scene/reflector.hpp"

namespace fc {

void Text::Reflect(Reflector<Text>& r) {
  r.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("color", &Text::color)
      .Field("bold", &Text::bold)
      .Field("font", &Text::font)
      .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace fc
