/*
 * Checks what AudioSystem hands to its output, using a null backend that records voices instead of
 * sounding them. A source's start and its later changes reach the backend when a frame runs, so
 * the tests change a source, run a frame and read the recorded voice. The last tests cover the
 * default output and replacing it while something plays.
 */
#include "engine/audio/audio_system.hpp"

#include "audio_fixture.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/scene/game_object.hpp"

namespace fc::test {
namespace {

// The audio system on the null backend, which keeps what it was asked to play.
class AudioSystemTest : public AudioTest {
 protected:
  AudioSystemTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    // The raw pointer is taken before ownership moves into the system; it serves for looking and
    // must not be deleted.
    output = backend.get();
    system = &AudioSystem::Install(engine, std::move(backend));
  }

  // Null unless exactly one voice exists, so a missing voice and a surplus one both fail the
  // caller's check. The tests fetch it anew after each change instead of holding on to it.
  const NullAudioBackend::Voice* OnlyVoice() {
    return output->voices().size() == 1 ? &output->voices().begin()->second : nullptr;
  }

  NullAudioBackend* output = nullptr;
  AudioSystem* system = nullptr;
};

TEST_F(AudioSystemTest, AStartedSoundReachesTheOutputAndLeavesItWhenItEnds) {
  AudioSource* source = MakeSource("beep");
  source->volume = 0.6f;
  source->pitch = 1.5f;
  source->Play();
  Frames(1);
  const NullAudioBackend::Voice* voice = OnlyVoice();
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->clip->name, "beep");
  EXPECT_FALSE(voice->state.loop);
  EXPECT_FLOAT_EQ(voice->state.gain, 0.6f);
  EXPECT_FLOAT_EQ(voice->state.pitch, 1.5f);
  // At pitch 1.5 the 0.5 s clip lasts a third of a second, and the frame already run carries it
  // past the end.
  Seconds(0.5 / 1.5);
  EXPECT_EQ(output->voiceCount(), 0);
  EXPECT_EQ(output->startedCount(), 1);
}

TEST_F(AudioSystemTest, MutePauseAndPlaceAreSentEveryFrame) {
  AudioSource* source = MakeSource("hum", true);
  source->spatialBlend = 1.0f;
  source->transform().SetPosition({3, 0, 4});
  source->Play();
  Frames(1);
  ASSERT_NE(OnlyVoice(), nullptr);
  EXPECT_TRUE(OnlyVoice()->state.spatial);
  EXPECT_EQ(OnlyVoice()->state.position, glm::vec3(3, 0, 4));

  source->mute = true;
  source->transform().SetPosition({-1, 2, 0});
  Frames(1);
  // Muting sends a gain of zero and keeps the voice, so the sound holds its place.
  EXPECT_EQ(OnlyVoice()->state.gain, 0.0f);
  EXPECT_EQ(OnlyVoice()->state.position, glm::vec3(-1, 2, 0));

  source->Pause();
  Frames(1);
  EXPECT_TRUE(OnlyVoice()->state.paused);
  source->UnPause();
  // The source itself is no longer paused, so the flag checked next comes from the listener alone.
  AudioListener::SetPause(true);
  Frames(1);
  EXPECT_TRUE(OnlyVoice()->state.paused);

  source->Stop();
  // No frame runs in between: Stop removes the voice at once.
  EXPECT_EQ(output->voiceCount(), 0);
}

TEST_F(AudioSystemTest, TheListenerOnTheCameraPlacesTheEarsAndCarriesTheListenerVolume) {
  GameObject* camera = engine.CreateObject("Camera");
  camera->AddComponent<AudioListener>();
  camera->transform().SetPosition({0, 5, -10});
  AudioListener::volume = 0.25f;
  AudioSource* source = MakeSource("hum");
  source->volume = 0.8f;
  source->Play();
  Frames(1);
  EXPECT_EQ(output->listener().position, glm::vec3(0, 5, -10));
  EXPECT_FLOAT_EQ(output->listener().gain, 0.25f);
  // The source's own gain stays the volume it asked for; the listener scales the whole mix.
  EXPECT_FLOAT_EQ(OnlyVoice()->state.gain, 0.8f);
  EXPECT_FLOAT_EQ(Sounds().back().params.Number("listenerVolume"), 0.25f);

  AudioListener::volume = 3.0f;
  Frames(1);
  // The listener gain sent to the output is capped at 1, though the volume was set to 3.
  EXPECT_FLOAT_EQ(output->listener().gain, 1.0f);
}

using AudioOutputSwapTest = AudioTest;

TEST_F(AudioOutputSwapTest, AHeadlessEngineStartsWithTheNullOutput) {
  AudioSystem* system = AudioSystem::Current();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->backend().description(), "null");
  // Installing again without a backend returns the system already in place.
  EXPECT_EQ(&AudioSystem::Install(engine), system);
}

// A new output (a device that came back, a test's loopback) picks up what already plays, where it is.
TEST_F(AudioOutputSwapTest, ANewOutputTakesOverPlayingSourcesAtTheirPlace) {
  AudioSource* source = MakeSource("hum", true);
  source->Play();
  Seconds(1.3);
  auto backend = std::make_unique<NullAudioBackend>();
  NullAudioBackend* output = backend.get();
  AudioSystem::Install(engine, std::move(backend));
  Frames(1);
  ASSERT_EQ(output->voiceCount(), 1);
  // 1.3 s into a looping 1 s clip is 0.3, plus the one frame run after the swap.
  EXPECT_NEAR(output->voices().begin()->second.offset, 0.3 + 1.0 / 60.0, 1e-3);
  EXPECT_TRUE(output->voices().begin()->second.state.loop);
}

}  // namespace
}  // namespace fc::test
