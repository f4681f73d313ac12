/*
 * Checks PlayOneShotSound, which plays a clip on a temporary object of its own. The tests hold the
 * object through a Ref, which turns false once the object is gone, and let real time pass to see
 * it removed when its clip ends.
 */
#include "engine/audio/one_shot_sound.hpp"

#include "audio_fixture.hpp"
#include "engine/scene/game_object.hpp"

namespace fc::test {
namespace {

using OneShotSoundTest = AudioTest;

TEST_F(OneShotSoundTest, PlaysOnceOnATemporaryObjectRemovedWhenTheClipEnds) {
  // The game's pause slows game time almost to a stop; a coin sound of the star sequence still ends.
  engine.time().SetTimeScale(0.0001f);
  Ref<GameObject> coin = PlayOneShotSound(Clip("beep"), 0.8f);
  ASSERT_TRUE(coin);
  auto* source = coin->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(source->spatialBlend, 0.0f);
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(Sounds()[0].name, "beep");
  EXPECT_FLOAT_EQ(Sounds()[0].params.Number("volume"), 0.8f);

  // The clip lasts 0.5 s, so the object is there at 0.45 and gone by 0.55.
  Seconds(0.45);
  EXPECT_TRUE(coin);
  Seconds(0.1);
  EXPECT_FALSE(coin);
}

TEST_F(OneShotSoundTest, AnEmptyClipMakesNoObject) {
  EXPECT_EQ(PlayOneShotSound({}), nullptr);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(OneShotSoundTest, ManyAtOnceEachGoWithTheirOwnClip) {
  Ref<GameObject> click = PlayOneShotSound(Clip("click"));
  Ref<GameObject> beep = PlayOneShotSound(Clip("beep"));
  // 0.2 s outlasts the 0.1 s click but not the 0.5 s beep.
  Seconds(0.2);
  EXPECT_FALSE(click);
  EXPECT_TRUE(beep);
  Seconds(0.4);
  EXPECT_FALSE(beep);
}

}  // namespace
}  // namespace fc::test
