/*
 * Scales a panel and the texts below it by the saved text size each time the panel is enabled.
 */
#include "game/hud/text_size_scale.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_saver.hpp"

namespace game {

void TextSizeScale::Reflect(fc::Reflector<TextSizeScale>& r) {
  r.Field("growWidth", &TextSizeScale::growWidth).Field("applied", &TextSizeScale::applied);
}

float TextSizeScale::Factor(int size) {
  // A saved value out of range (a later version's size, a hand edit) reads as the nearest size.
  return kFactors[std::clamp(size, 0, kSizes - 1)];
}

void TextSizeScale::OnEnable() {
  Apply(Factor(MyGameSaver::CTextSize()));
}

// The original sizes are captured on the first call only, and every call scales from them, so
// factors never pile up: a font of 20 becomes 25 at 1.25 and then 30 at 1.5, not 37 or 38. Texts
// added below the panel after that first call are not scaled.
void TextSizeScale::Apply(float factor) {
  auto* rect = gameObject().GetComponent<fc::RectTransform>();
  if (!captured_) {
    captured_ = true;
    if (rect) baseSize_ = rect->sizeDelta;
    for (fc::Text* text : gameObject().GetComponentsInChildren<fc::Text>(true))
      baseFonts_.emplace_back(text, text->fontSize);
  }
  if (rect) rect->sizeDelta = {growWidth ? baseSize_.x * factor : baseSize_.x, baseSize_.y * factor};
  // Font sizes are whole numbers, so the result is rounded: 14 at 1.25 is 17.5 and becomes 18.
  for (const auto& [text, size] : baseFonts_)
    if (text) text->fontSize = static_cast<int>(std::lround(static_cast<float>(size) * factor));
  applied = factor;
}

}  // namespace game
