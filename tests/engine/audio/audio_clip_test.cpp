#include "engine/audio/audio_clip.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace fc {
namespace {

class AudioClipFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / ("firecrew_audio_" + name)).string();
  }
};

TEST_F(AudioClipFileTest, WavRoundTripsAt16And8Bits) {
  auto stereo = std::make_shared<AudioClip>();
  stereo->sampleRate = 11025;
  stereo->channels = 2;
  stereo->samples = {0, -32768, 32767, 1000, -1000, 256, 7};  // odd count: the data chunk is padded
  for (int bits : {16, 8}) {
    SCOPED_TRACE(bits);
    std::string path = Path("round" + std::to_string(bits) + ".wav");
    std::string error;
    ASSERT_TRUE(WriteWavFile(*stereo, path, error, bits)) << error;
    auto back = LoadAudioClip(path, "round", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->name, "round");
    EXPECT_EQ(back->sampleRate, 11025);
    EXPECT_EQ(back->channels, 2);
    ASSERT_EQ(back->samples.size(), stereo->samples.size());
    for (size_t i = 0; i < stereo->samples.size(); ++i)
      EXPECT_NEAR(back->samples[i], stereo->samples[i], bits == 16 ? 0 : 256) << i;
  }
}

TEST_F(AudioClipFileTest, LengthFollowsFramesAndRate) {
  auto tone = AudioClip::Tone("t", 0.5f, 440.0f, 22050);
  EXPECT_EQ(tone->frameCount(), 11025u);
  EXPECT_FLOAT_EQ(tone->length(), 0.5f);
}

TEST_F(AudioClipFileTest, FilesThatAreNotSoundsAreRefusedWithTheReason) {
  struct Case {
    std::string name, bytes, reason;
  };
  std::string floatFormat = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x03\0\x01\0", 24) +
                            std::string("\x44\xac\0\0\x10\xb1\x02\0\x04\0\x20\0data\0\0\0\0", 20);
  for (const Case& c :
       {Case{"text.wav", "hello", "not a RIFF/WAVE"}, Case{"float.wav", floatFormat, "only PCM"},
        Case{"nodata.wav", std::string("RIFF\x04\0\0\0WAVE", 12), "no data chunk"},
        Case{"broken.ogg", "OggS and nothing else", "Ogg Vorbis"}}) {
    SCOPED_TRACE(c.name);
    std::string path = Path(c.name);
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_EQ(LoadAudioClip(path, "x", error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(LoadAudioClip(Path("missing.wav"), "x", error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// The generated placeholder sounds in the assets (tools/make_sounds) all load as short mono clips.
TEST(PlaceholderSoundsTest, EverySoundInTheAssetsLoads) {
  std::filesystem::path dir = std::filesystem::path(FIRECREW_ASSETS_DIR) / "sounds";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string error;
    auto clip = LoadAudioClip(entry.path().string(), entry.path().stem().string(), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GT(clip->length(), 0.0f);
    EXPECT_LE(clip->length(), 5.0f);
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace fc
