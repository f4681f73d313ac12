#include "engine/audio/openal/openal_backend.hpp"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "audio_fixture.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene/game_object.hpp"

namespace fc::test {
namespace {

constexpr int kRate = 44100;

struct Mix {
  double leftRms = 0, rightRms = 0;
  int crossings = 0;  // sign changes of the left channel
};

// The engine on OpenAL Soft's loopback device: sound is mixed into memory, so the samples a player
// would hear can be checked.
class OpenAlLoopbackTest : public AudioTest {
 protected:
  void SetUp() override {
    std::string error;
    OpenAlBackend::Options options;
    options.loopback = true;
    options.sampleRate = kRate;
    auto backend = OpenAlBackend::Open(options, error);
    if (!backend) GTEST_SKIP() << "no OpenAL loopback device: " << error;
    output = backend.get();
    AudioSystem::Install(engine, std::move(backend));
    GameObject* camera = engine.CreateObject("Camera");
    camera->AddComponent<AudioListener>();
  }

  // Renders `seconds` of sound, skipping the first `settle` seconds where the mixer fades voices in.
  Mix Render(double seconds, double settle = 0.02) {
    std::vector<int16_t> skip(static_cast<size_t>(settle * kRate) * 2);
    output->Render(skip.data(), static_cast<int>(skip.size() / 2));
    int frames = static_cast<int>(seconds * kRate);
    std::vector<int16_t> buffer(static_cast<size_t>(frames) * 2);
    output->Render(buffer.data(), frames);
    Mix m;
    for (int i = 0; i < frames; ++i) {
      double l = buffer[2 * i], r = buffer[2 * i + 1];
      m.leftRms += l * l;
      m.rightRms += r * r;
      if (i > 0 && (buffer[2 * i] >= 0) != (buffer[2 * i - 2] >= 0)) ++m.crossings;
    }
    m.leftRms = std::sqrt(m.leftRms / frames);
    m.rightRms = std::sqrt(m.rightRms / frames);
    return m;
  }

  OpenAlBackend* output = nullptr;
};

TEST_F(OpenAlLoopbackTest, AGeneratedToneIsMixedAtItsPitchAndVolume) {
  AudioSource* source = MakeSource("beep");
  EXPECT_LT(Render(0.05).leftRms, 1.0);  // silence, give or take the dither
  source->Play();
  Frames(1);
  EXPECT_EQ(output->voiceCount(), 1);
  EXPECT_NE(output->description().find("loopback"), std::string::npos);
  Mix full = Render(0.2);
  // A 440 Hz sine crosses zero 880 times a second.
  EXPECT_NEAR(full.crossings, 176, 4);
  EXPECT_GT(full.leftRms, 1000.0);
  EXPECT_NEAR(full.leftRms, full.rightRms, full.leftRms * 0.05);

  AudioListener::volume = 0.5f;
  Frames(1);
  Mix half = Render(0.1);
  EXPECT_NEAR(half.leftRms / full.leftRms, 0.5, 0.05);

  source->pitch = 2.0f;
  Frames(1);
  EXPECT_NEAR(Render(0.05).crossings, 88, 4);

  source->Stop();
  Frames(1);
  EXPECT_EQ(output->voiceCount(), 0);
  EXPECT_LT(Render(0.05).leftRms, 1.0);
}

TEST_F(OpenAlLoopbackTest, A3dSoundToTheListenersRightIsLouderOnTheRight) {
  AudioSource* source = MakeSource("hum", true);
  source->spatialBlend = 1.0f;
  source->transform().SetPosition({4, 0, 0});
  source->Play();
  Frames(1);
  Mix right = Render(0.1);
  EXPECT_GT(right.rightRms, right.leftRms * 1.5);

  // Turned round, the listener hears it on the left.
  engine.Find("Camera")->transform().SetEulerAngles({0, 180, 0});
  Frames(1);
  Mix turned = Render(0.1);
  EXPECT_GT(turned.leftRms, turned.rightRms * 1.5);
}

TEST_F(OpenAlLoopbackTest, MutedAndPausedSourcesAreSilentAndEndedOnesLeaveTheMixer) {
  AudioSource* source = MakeSource("beep");
  source->Play();
  source->mute = true;
  Frames(1);
  EXPECT_LT(Render(0.05).leftRms, 1.0);
  source->mute = false;
  source->Pause();
  Frames(1);
  EXPECT_LT(Render(0.05).leftRms, 1.0);
  source->UnPause();
  Frames(1);
  EXPECT_GT(Render(0.05).leftRms, 1000.0);
  Seconds(0.6);
  EXPECT_EQ(output->voiceCount(), 0);
}

// Without the loopback extension the device still has to open somewhere: OpenAL Soft's own null output.
// OpenAL reads ALSOFT_DRIVERS once, when it first starts, so this holds when the case runs in a process
// of its own, as ctest runs each case; after other cases in one process it may skip.
TEST(OpenAlDeviceTest, TheNullOutputOpensWhenAsked) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::string error;
  auto backend = OpenAlBackend::Open(OpenAlBackend::Options{}, error);
  unsetenv("ALSOFT_DRIVERS");
  if (!backend) GTEST_SKIP() << error;
  auto clip = AudioClip::Tone("tone", 0.5f);
  VoiceId voice = backend->StartVoice(clip, 0.0f, VoiceState{});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(backend->IsVoicePlaying(voice));
  backend->StopVoice(voice);
  EXPECT_FALSE(backend->IsVoicePlaying(voice));
}

}  // namespace
}  // namespace fc::test

namespace fc::test {
namespace {

// With a screen the engine opens the sound device; where there is none it says so in one line and the
// sounds go on in the logic and the event log.
TEST(AudioDeviceTest, AnEngineWithAScreenRunsOnWithOrWithoutASoundDevice) {
  EngineOptions options;
  options.headless = false;
  Engine engine(options);
  AudioSystem* system = AudioSystem::Current();
  ASSERT_NE(system, nullptr);
  std::string output = system->backend().description();
  EXPECT_TRUE(output == "null" || output.rfind("OpenAL Soft", 0) == 0) << output;
  auto* source = engine.CreateObject("Siren")->AddComponent<AudioSource>();
  source->clip = Asset<AudioClip>(AudioClip::Tone("siren", 0.5f), "siren");
  source->loop = true;
  source->Play();
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(engine.events().events().back().name, "siren");
}

}  // namespace
}  // namespace fc::test
