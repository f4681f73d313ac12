#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Text;
}  // namespace fc

namespace game {

// The player's text size for subtitles and hints (MyGameSaver::CTextSize): the texts below this panel
// take a larger font and the panel grows with them by the same factor, so as many lines fit. Applied
// each time the panel is shown, so a panel that outlives a scene (the loading screen) follows a change.
class TextSizeScale final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<TextSizeScale>& r);

  static constexpr int kSizes = 3;
  // Normal, large, largest.
  static constexpr float kFactors[kSizes] = {1.0f, 1.25f, 1.5f};
  // Grow the panel's width too (a short bubble), or only its height (a subtitle bar across the screen).
  bool growWidth = false;
  // The factor applied, 1 until then.
  float applied = 1.0f;

  static float Factor(int size);
  void OnEnable();
  // From the sizes the data gave, whatever was applied before.
  void Apply(float factor);

 private:
  bool captured_ = false;
  glm::vec2 baseSize_{0.0f};
  std::vector<std::pair<fc::Ref<fc::Text>, int>> baseFonts_;
};

}  // namespace game
