#include <gtest/gtest.h>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_fixture.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/hud/text_size_scale.hpp"

namespace game::test {
namespace {

// Shown again after the player changed the size, a panel takes the new size from the data's sizes,
// never from the last one it had; a saved size past the known ones reads as the nearest.
TEST_F(GameTest, TextSizeFollowsTheSettingWithoutCompounding) {
  fc::GameObject* panel = engine.CreateObject("panelBubble");
  auto* rect = panel->AddComponent<fc::RectTransform>();
  rect->sizeDelta = {900, 140};
  fc::GameObject* label = engine.CreateObject("labelBubble");
  label->transform().SetParent(&panel->transform());
  label->AddComponent<fc::RectTransform>();
  auto* text = label->AddComponent<fc::Text>();
  text->fontSize = 36;
  panel->SetActive(false);
  auto* scale = panel->AddComponent<TextSizeScale>();
  scale->growWidth = true;

  struct Case {
    int saved;
    int fontSize;
    glm::vec2 size;
  };
  const Case cases[] = {{2, 54, {1350, 210}},
                        {1, 45, {1125, 175}},
                        {0, 36, {900, 140}},
                        {7, 54, {1350, 210}},
                        {-3, 36, {900, 140}}};
  for (const Case& c : cases) {
    MyGameSaver::SetCTextSize(c.saved);
    panel->SetActive(true);
    EXPECT_EQ(text->fontSize, c.fontSize) << c.saved;
    EXPECT_EQ(rect->sizeDelta, c.size) << c.saved;
    panel->SetActive(false);
  }
}

}  // namespace
}  // namespace game::test
