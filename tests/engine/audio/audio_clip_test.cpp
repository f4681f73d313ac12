/*
 * Checks that sounds survive the trip through files: WAV written and read back, bad files refused
 * with a reason, the sounds in the assets loaded, and decoded sounds kept in a cache folder. The
 * cache tests compare each load with a reference decoded while the cache setting is cleared, then
 * damage or block the cache file and look for the same samples plus a log line. The cache setting
 * outlives a single fixture, so the fixture sets it on entry and resets it on exit.
 */
#include "engine/audio/audio_clip.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace fc {
namespace {

class AudioClipFileTest : public ::testing::Test {
 protected:
  // Files go straight into the shared temporary folder under a fixed prefix, so two tests that may
  // run side by side must not use the same name.
  std::string Path(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / ("firecrew_audio_" + name)).string();
  }
};

TEST_F(AudioClipFileTest, WavRoundTripsAt16And8Bits) {
  auto stereo = std::make_shared<AudioClip>();
  stereo->sampleRate = 11025;
  stereo->channels = 2;
  // The extremes -32768 and 32767 are included to catch overflow or sign errors in the conversion
  // to 8 bits and back.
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
    // 16 bits must come back exactly. An 8-bit step covers 65536 / 256 = 256 of the 16-bit values,
    // so a sample may be off by that much.
    for (size_t i = 0; i < stereo->samples.size(); ++i)
      EXPECT_NEAR(back->samples[i], stereo->samples[i], bits == 16 ? 0 : 256) << i;
  }
}

TEST_F(AudioClipFileTest, LengthFollowsFramesAndRate) {
  // 0.5 s at 22050 frames a second is 11025 frames, and 11025 / 22050 gives the 0.5 s back.
  auto tone = AudioClip::Tone("t", 0.5f, 440.0f, 22050);
  EXPECT_EQ(tone->frameCount(), 11025u);
  EXPECT_FLOAT_EQ(tone->length(), 0.5f);
}

TEST_F(AudioClipFileTest, FilesThatAreNotSoundsAreRefusedWithTheReason) {
  struct Case {
    std::string name, bytes, reason;
  };
  // The lengths 24 and 20 are passed explicitly because the header contains zero bytes; built from
  // a plain literal, the string would end at the first of them. Any edit to the bytes must keep
  // the counts in step.
  std::string floatFormat = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x03\0\x01\0", 24) +
                            std::string("\x44\xac\0\0\x10\xb1\x02\0\x04\0\x20\0data\0\0\0\0", 20);
  for (const Case& c :
       {Case{"text.wav", "hello", "not a RIFF/WAVE"}, Case{"float.wav", floatFormat, "only PCM"},
        Case{"nodata.wav", std::string("RIFF\x04\0\0\0WAVE", 12), "no data chunk"},
        Case{"broken.ogg", "OggS and nothing else", "Ogg Vorbis"}}) {
    SCOPED_TRACE(c.name);
    std::string path = Path(c.name);
    // Binary mode keeps the bytes as given, and the unnamed stream closes here, before the load
    // below opens the file.
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_EQ(LoadAudioClip(path, "x", error), nullptr);
    // The reason is matched as a part of the message, so the wording around it may change freely.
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
    // Files with other extensions are passed over, so the mono and length limits below hold for
    // WAV files alone.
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
  // Without this a folder holding no WAV files would pass, as the loop would check nothing.
  EXPECT_GT(count, 0);
}

// Decoded compressed sounds are kept in a cache folder so that a later run reads them instead of decoding
// again; the cache must never change what is heard, whatever state its files are in.
class DecodedSoundCacheTest : public AudioClipFileTest {
 protected:
  // The folder name joins the test's name and the process id, so neither another case nor another
  // process shares it. What an earlier run left there is removed first, so every test starts with
  // an empty cache.
  DecodedSoundCacheTest() {
    cache_ = std::filesystem::path(::testing::TempDir()) /
             ("firecrew_decoded_sounds_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(getpid()));
    std::filesystem::remove_all(cache_);
    SetDecodedSoundCache(cache_.string());
  }
  ~DecodedSoundCacheTest() override {
    // The setting is reset before the folder goes, so later tests in this process are not pointed
    // at a deleted folder.
    SetDecodedSoundCache("");
    std::filesystem::remove_all(cache_);
  }
  // Loads the sound with stderr captured, so a test can check what was logged, or that nothing
  // was. A failed load is reported with EXPECT because ASSERT cannot be used in a function that
  // returns a value; callers that need the clip check for null themselves.
  std::shared_ptr<AudioClip> Load(std::string* log = nullptr) {
    std::string error;
    ::testing::internal::CaptureStderr();
    auto clip = LoadAudioClip(kSound, "news", error);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (log) *log = printed;
    EXPECT_NE(clip, nullptr) << error;
    return clip;
  }
  // Returns the last entry listed, which identifies the cache file only while the folder holds a
  // single one. Call it after a load: an empty folder gives an empty path, and a folder that does
  // not exist makes the iterator throw.
  std::filesystem::path CacheFile() {
    std::filesystem::path found;
    for (const auto& entry : std::filesystem::directory_iterator(cache_)) found = entry.path();
    return found;
  }
  // Gives the reference samples by loading with the cache setting cleared, then points the setting
  // back at this test's folder. Later Load calls depend on that last step.
  static std::shared_ptr<AudioClip> Decoded() {
    SetDecodedSoundCache("");
    std::string error;
    auto clip = LoadAudioClip(kSound, "news", error);
    SetDecodedSoundCache(cache_.string());
    return clip;
  }
  // The name is left out of the comparison. The samples are compared as one bool, so a mismatch
  // does not print them.
  static void ExpectSame(const AudioClip& a, const AudioClip& b) {
    EXPECT_EQ(a.sampleRate, b.sampleRate);
    EXPECT_EQ(a.channels, b.channels);
    EXPECT_TRUE(a.samples == b.samples);
  }
  static inline const std::string kSound = std::string(FIRECREW_ASSETS_DIR) + "/sounds/news_zh.ogg";
  // One folder a test: ctest runs the cases side by side.
  static inline std::filesystem::path cache_;
};

TEST_F(DecodedSoundCacheTest, ASecondLoadReadsWhatTheFirstDecoded) {
  const auto decoded = Decoded();
  ASSERT_NE(decoded, nullptr);
  ASSERT_FALSE(decoded->samples.empty());
  const auto first = Load();
  ASSERT_NE(first, nullptr);
  ExpectSame(*first, *decoded);
  const std::filesystem::path file = CacheFile();
  ASSERT_FALSE(file.empty());
  // Proof that the second load came from the cache: its samples are what the file holds, so a file
  // whose samples were changed along with their checksum would be heard.
  const auto modified = std::filesystem::last_write_time(file);
  const size_t errors = ErrorCount();
  const auto second = Load();
  ASSERT_NE(second, nullptr);
  ExpectSame(*second, *decoded);
  EXPECT_EQ(second->name, "news");
  EXPECT_EQ(std::filesystem::last_write_time(file), modified);
  EXPECT_EQ(ErrorCount(), errors);
}

TEST_F(DecodedSoundCacheTest, ADamagedOrStaleFileIsNamedAndTheSoundDecodedAgain) {
  const auto decoded = Decoded();
  ASSERT_NE(decoded, nullptr);
  // `damage` edits a copy of a good cache file in place, and `reason` is the text the log must
  // then contain.
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  // Offsets 0, 16 and 32 follow the layout of the cache file's header, and the byte 7 from the end
  // lies among the samples. A change of that layout has to be followed here, or a case will trip a
  // different check from the one it names.
  const Case cases[] = {
      {"truncated", [](std::string& b) { b.resize(b.size() / 2); }, "not as long"},
      {"header only half there", [](std::string& b) { b.resize(20); }, "shorter than its header"},
      {"a sample changed", [](std::string& b) { b[b.size() - 7] ^= 0x40; }, "checksum"},
      {"other magic", [](std::string& b) { b[0] = 'X'; }, "version"},
      {"made from other bytes", [](std::string& b) { b[32] ^= 1; }, "other sound data"},
      {"impossible channel count", [](std::string& b) { b[16] = 9; }, "impossible"},
      {"trailing bytes", [](std::string& b) { b += "xx"; }, "not as long"},
  };
  ASSERT_NE(Load(), nullptr);
  const std::filesystem::path file = CacheFile();
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the good bytes, so the damage of one does not carry over into the
    // next.
    std::string bytes = good;
    c.damage(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::string log;
    const auto clip = Load(&log);
    ASSERT_NE(clip, nullptr);
    ExpectSame(*clip, *decoded);
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    // Rebuilt: the next load reads it without a word.
    std::string again;
    ExpectSame(*Load(&again), *decoded);
    EXPECT_EQ(again, "");
  }
}

TEST_F(DecodedSoundCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheDecoding) {
  // A plain file where the folder should be: nothing can be created under it.
  std::filesystem::create_directories(cache_.parent_path());
  // The fixture's constructor cleared this path, so the stream creates a plain file there.
  std::ofstream(cache_) << "not a folder";
  std::string log;
  const auto clip = Load(&log);
  ASSERT_NE(clip, nullptr);
  ExpectSame(*clip, *Decoded());
  // The failed write is logged, yet the load still returned the full sound.
  EXPECT_NE(log.find("cannot write"), std::string::npos) << log;
  std::filesystem::remove(cache_);
}

}  // namespace
}  // namespace fc
