#include "engine/audio/sound_capture.hpp"

#include <memory>

#include "audio_fixture.hpp"
#include "engine/audio/clip_levels.hpp"
#include "engine/scene/game_object.hpp"

namespace fc::test {
namespace {

constexpr int kCaptureRate = 22050;

// A run whose sound is taken to memory, as the autopilot's --sound-out does.
class SoundCaptureTest : public AudioTest {
 protected:
  void SetUp() override {
    std::string error;
    capture = SoundCapture::Start(engine, error, kCaptureRate);
    if (!capture) GTEST_SKIP() << "no OpenAL loopback device: " << error;
    engine.CreateObject("Camera")->AddComponent<AudioListener>();
  }

  // Frames of play, each followed by its span of sound.
  void Play(int frames, double step = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(step);
      capture->Advance(step);
    }
  }

  // A square wave close to full scale, `period` samples long: two of them together go past it (of two
  // periods, so that they never cancel out).
  void AddLoudClip(const std::string& name, int period) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kCaptureRate;
    for (int i = 0; i < kCaptureRate; ++i)
      clip->samples.push_back(static_cast<int16_t>((i * 2 / period) % 2 ? 30000 : -30000));
    engine.resources().AddClip(clip);
  }

  std::unique_ptr<SoundCapture> capture;
};

// Steps of a sixtieth of a second are 367.5 frames at 22050 Hz: the halves add up, so a second of play
// is a second of sound, and what played is in it at its level.
TEST_F(SoundCaptureTest, KeepsEveryFrameOfPlayAtTheLevelItWasHeard) {
  AudioSource* source = MakeSource("hum", true);
  source->Play();
  Play(60);
  const AudioClip& mix = capture->clip();
  EXPECT_EQ(mix.channels, 2);
  EXPECT_EQ(mix.sampleRate, kCaptureRate);
  EXPECT_EQ(mix.frameCount(), static_cast<size_t>(kCaptureRate));
  const float tone = MeasureLevels(*Clip("hum")).loudnessDb;
  // Played in the middle, a sound is shared between the two sides, a few dB down on each.
  EXPECT_NEAR(MeasureLevels(mix).loudnessDb, tone - 3.0f, 3.0f);

  source->Stop();
  Play(30);
  EXPECT_EQ(mix.frameCount(), static_cast<size_t>(kCaptureRate * 3 / 2));
  AudioClip tail = mix;
  tail.samples.erase(tail.samples.begin(), tail.samples.end() - kCaptureRate / 4 * 2);
  EXPECT_LT(MeasureLevels(tail).peakDb, -60.0f) << "a stopped sound is gone from the mix";
}

// Sounds that together are too loud show in the capture as clipped samples.
TEST_F(SoundCaptureTest, AMixTooLoudShowsClippedSamples) {
  AddLoudClip("loud", 50);
  AddLoudClip("louder", 36);
  MakeSource("loud", true)->Play();
  Play(10);
  EXPECT_EQ(MeasureLevels(capture->clip()).clippedSamples, 0);
  MakeSource("louder", true)->Play();
  Play(10);
  EXPECT_GT(MeasureLevels(capture->clip()).clippedSamples, 0);
}

}  // namespace
}  // namespace fc::test
