/*
 * Checks an AudioSource's playback as the game logic sees it: what starts, where in the clip it
 * is, when it ends and what the event log records. The tests start sources made by the fixture,
 * let real time pass with Seconds or Frames, and read isPlaying, time and the logged sound events.
 * Expected times follow from the fixture's clips: "beep" lasts 0.5 s, "click" 0.1 s and "hum" 1 s.
 */
#include "engine/audio/audio_source.hpp"

#include "audio_fixture.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene/game_object.hpp"

namespace fc::test {
namespace {

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, EveryStartIsRecordedWithClipVolumeAndRealTime) {
  AudioSource* siren = MakeSource("hum", true);
  siren->volume = 0.4f;
  AudioSource* quiet = MakeSource("beep");
  // A muted source still starts and is still logged, with its mute flag set.
  quiet->mute = true;
  Seconds(1.0);
  siren->Play();
  Frames(3);
  quiet->Play();
  siren->PlayOneShot(Clip("click"), 0.5f);

  auto sounds = Sounds();
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0].name, "hum");
  EXPECT_FLOAT_EQ(sounds[0].params.Number("volume"), 0.4f);
  EXPECT_TRUE(sounds[0].params.Flag("loop"));
  EXPECT_NEAR(sounds[0].realTime, 1.0, 1e-9);
  EXPECT_EQ(sounds[1].name, "beep");
  EXPECT_TRUE(sounds[1].params.Flag("mute"));
  // Three frames of 1/60 s after the first start: 1.0 + 0.05.
  EXPECT_NEAR(sounds[1].realTime, 1.05, 1e-9);
  EXPECT_EQ(sounds[2].name, "click");
  // A one-shot's volume is multiplied by its source's: 0.4 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(sounds[2].params.Number("volume"), 0.2f);
  EXPECT_FALSE(sounds[2].params.contains("loop"));
}

// Covers four refusals: a source without a clip, a one-shot without a clip, a disabled component
// and an inactive object. None may leave an event in the log.
TEST_F(AudioSourceTest, NothingStartsWithoutClipOrOnADisabledSource) {
  AudioSource* empty = MakeSource("beep");
  empty->clip = {};
  empty->Play();
  empty->PlayOneShot({});
  AudioSource* off = MakeSource("beep");
  off->SetEnabled(false);
  off->Play();
  AudioSource* hidden = MakeSource("beep");
  hidden->gameObject().SetActive(false);
  hidden->Play();
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(empty->isPlaying() || off->isPlaying() || hidden->isPlaying());
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthScaledByPitch) {
  // The two times stand 0.05 s on either side of the expected end, 0.5 s divided by the pitch:
  // 0.5, 0.25 and 1.0.
  struct Case {
    float pitch;
    double stillPlaying, ended;
  };
  for (Case c : {Case{1.0f, 0.45, 0.55}, Case{2.0f, 0.2, 0.3}, Case{0.5f, 0.95, 1.05}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource* source = MakeSource("beep");
    source->pitch = c.pitch;
    source->Play();
    double start = engine.time().unscaledTime();
    Seconds(c.stillPlaying);
    EXPECT_TRUE(source->isPlaying());
    // time() is the place in the clip, not the time elapsed: at pitch 2, 0.2 s of playing is 0.4 s
    // into the clip.
    EXPECT_NEAR(source->time(), (engine.time().unscaledTime() - start) * c.pitch, 1e-4);
    // Waits just the remainder, so the total since Play is `ended`.
    Seconds(c.ended - c.stillPlaying);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
  }
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhileTheGameIsSlowedForThePause) {
  AudioSource* source = MakeSource("beep");
  // In game time the 0.6 s below would be 0.00006 s, far too little to end the clip.
  engine.time().SetTimeScale(0.0001f);
  source->Play();
  Seconds(0.6);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndItsTimeWraps) {
  AudioSource* source = MakeSource("beep", true);
  source->Play();
  Seconds(1.7);
  EXPECT_TRUE(source->isPlaying());
  // Three full rounds of 0.5 s are taken off: 1.7 - 1.5 = 0.2.
  EXPECT_NEAR(source->time(), 0.2, 1e-3);
  // Switched off, the loop finishes the round it is in.
  source->loop = false;
  // 0.2 + 0.25 = 0.45 is still inside the round; the next 0.1 s passes its end at 0.5.
  Seconds(0.25);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceGoesOnFromWhereItWasHeld) {
  AudioSource* spray = MakeSource("beep");
  spray->Play();
  Seconds(0.2);
  spray->Pause();
  Seconds(0.5);
  // Play resumes a source that is paused, whereas on one that is playing it goes back to the
  // start. The half second spent paused does not count.
  spray->Play();
  EXPECT_TRUE(spray->isPlaying());
  EXPECT_NEAR(spray->time(), 0.2, 1e-3);
  // Heard again, so it is a start of its own.
  EXPECT_EQ(Sounds().size(), 2u);
  // With another clip in place, Play starts that one afresh.
  spray->Pause();
  spray->clip = Clip("hum");
  spray->Play();
  EXPECT_NEAR(spray->time(), 0.0, 1e-6);
  EXPECT_EQ(Sounds().back().name, "hum");
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromThere) {
  AudioSource* source = MakeSource("beep");
  source->Play();
  Seconds(0.2);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Seconds(1.0);
  EXPECT_NEAR(source->time(), 0.2, 1e-3);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 0.2 s were played before the pause, so this reaches 0.45 of 0.5 s and the next 0.1 s ends the
  // clip.
  Seconds(0.25);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
  // Unpausing is not a new start.
  EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(AudioSourceTest, PlayRestartsAndSetTimeMovesThePlace) {
  AudioSource* source = MakeSource("beep");
  // A place set before Play is kept as the starting point: 0.3 + 0.1 = 0.4.
  source->SetTime(0.3f);
  source->Play();
  Seconds(0.1);
  EXPECT_NEAR(source->time(), 0.4, 1e-3);
  source->Play();
  EXPECT_NEAR(source->time(), 0.0, 1e-6);
  // Moving the place brings the end nearer: 0.45 + 0.1 is past 0.5.
  source->SetTime(0.45f);
  Seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsThem) {
  AudioSource* car = MakeSource("hum", true);
  car->Play();
  car->PlayOneShot(Clip("click"));
  car->Stop();
  // One-shots count as playing too, as the horn below shows, so this holds only if Stop ended the
  // click along with the loop.
  EXPECT_FALSE(car->isPlaying());

  AudioSource* horn = MakeSource("hum");
  horn->PlayOneShot(Clip("click"));
  EXPECT_TRUE(horn->isPlaying());
  EXPECT_EQ(horn->time(), 0.0f);  // the main clip never started
  Seconds(0.15);
  EXPECT_FALSE(horn->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
  // The template leaves playOnAwake unset and the source still plays at once, so it is on by
  // default; the fixture's MakeSource switches it off.
  engine.resources().AddTemplateJson(
      "Fire", R"({"name": "Fire", "components": [{"type": "AudioSource", "clip": "hum", "loop": true,
                 "volume": 0.7, "spatialBlend": 1}]})");
  GameObject* fire = engine.Instantiate(engine.resources().GetTemplate("Fire"));
  ASSERT_NE(fire, nullptr);
  auto* source = fire->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.7f);
  fire->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  fire->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // One start from Instantiate and one from the second SetActive(true).
  EXPECT_EQ(Sounds().size(), 2u);
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySourceButTheyStillCountAsPlaying) {
  AudioSource* source = MakeSource("beep");
  source->Play();
  Seconds(0.2);
  AudioListener::SetPause(true);
  Seconds(1.0);
  // Unlike the source's own Pause, the listener's pause leaves isPlaying true while the place
  // stands still.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2, 1e-3);
  AudioListener::SetPause(false);
  // The second spent paused is not counted: 0.2 + 0.35 = 0.55, past the end.
  Seconds(0.35);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutePlayingMutesOnlyWhatPlaysAndUnmuteSkipsTheDestroyed) {
  AudioSource* radio = MakeSource("hum", true);
  AudioSource* siren = MakeSource("hum", true);
  AudioSource* idle = MakeSource("beep");
  radio->Play();
  siren->Play();
  // The returned list is what Unmute later works from, so sources that were idle at this point are
  // not in it.
  auto muted = AudioSystem::MutePlaying();
  EXPECT_EQ(muted.size(), 2u);
  EXPECT_TRUE(radio->mute && siren->mute);
  EXPECT_FALSE(idle->mute);
  EXPECT_TRUE(radio->isPlaying());

  // A sound started after the mute is heard.
  AudioSource* win = MakeSource("beep");
  win->Play();
  EXPECT_FALSE(win->mute);

  engine.Destroy(&siren->gameObject());
  // Lets the destruction take effect, so `muted` now refers to a source that is gone.
  Frames(1);
  AudioSystem::Unmute(muted);
  EXPECT_FALSE(radio->mute);
}

}  // namespace
}  // namespace fc::test
