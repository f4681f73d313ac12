/*
 * Checks that the first click makes the ClickSound object, that a scene change keeps it, and that
 * two clicks log two sounds.
 */
#include "game/menus/click_sound.hpp"

#include "../core/game_fixture.hpp"

namespace game::test {
namespace {

using ClickSoundTest = GameTest;

TEST_F(ClickSoundTest, TheFirstClickMakesTheClickObjectThatOutlivesSceneLoads) {
  ClickSound::Click();
  ASSERT_TRUE(ClickSound::clickSound);
  EXPECT_TRUE(ClickSound::init);
  fc::GameObject* owner = &ClickSound::clickSound->gameObject();
  engine.NewEmptyScene("Next");
  Frames(1);
  ClickSound::Click();
  ASSERT_TRUE(ClickSound::clickSound);
  // The same address shows that the object was kept and not made anew.
  EXPECT_EQ(&ClickSound::clickSound->gameObject(), owner);
  int clicks = 0;
  for (const auto& e : engine.events().events()) clicks += e.kind == "sound" && e.name == "click";
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace game::test
