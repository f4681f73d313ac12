#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/clip_levels.hpp"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = FIRECREW_ASSETS_DIR;

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The sound files by name (without the extension).
std::map<std::string, fs::path> SoundFiles() {
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::directory_iterator(kAssets / "sounds")) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".wav" || ext == ".ogg") files[entry.path().stem().string()] = entry.path();
  }
  return files;
}

// The levels of one sound file; none when it is missing or does not read (a failure).
std::optional<fc::ClipLevels> LevelsOf(const fs::path& path) {
  std::string error;
  auto clip = fc::LoadAudioClip(path.string(), path.stem().string(), error);
  if (!clip) {
    ADD_FAILURE() << error;
    return std::nullopt;
  }
  return fc::MeasureLevels(*clip);
}

// Every sound is heard and none clips: no sample at full scale, a little headroom left for the mix,
// and loud enough that its volume in the game, not its recording, decides how loud it is.
TEST(SoundLevelsTest, EverySoundIsAudibleAndNoneClips) {
  const auto files = SoundFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& [name, path] : files) {
    SCOPED_TRACE(name);
    const std::optional<fc::ClipLevels> measured = LevelsOf(path);
    if (!measured) continue;
    const fc::ClipLevels& levels = *measured;
    EXPECT_EQ(levels.clippedSamples, 0);
    EXPECT_LE(levels.peakDb, -0.5f);
    EXPECT_GE(levels.peakDb, -6.0f) << "quieter recordings waste the volume's range";
    EXPECT_GE(levels.loudnessDb, -30.0f) << "too quiet to hear under the rest";
  }
}

// Names of sounds in data: the string values of keys that name a sound (clips, sounds, sound lists),
// leaving out paths to objects ("./Rotor") that some such keys hold.
void CollectSoundNames(const nlohmann::json& node, const std::string& key, const std::string& file,
                       std::set<std::pair<std::string, std::string>>& names) {
  auto namesASound = [](const std::string& k) {
    auto endsWith = [&](const char* tail) {
      const std::string t = tail;
      return k.size() >= t.size() && k.compare(k.size() - t.size(), t.size(), t) == 0;
    };
    return endsWith("Sound") || endsWith("Clip") || endsWith("clip") || endsWith("SoundList") ||
           endsWith("HornList") || endsWith("Clips");
  };
  if (node.is_object()) {
    for (const auto& [k, v] : node.items()) CollectSoundNames(v, k, file, names);
  } else if (node.is_array()) {
    for (const auto& v : node) CollectSoundNames(v, key, file, names);
  } else if (node.is_string() && namesASound(key) &&
             node.get<std::string>().find_first_of("./") == std::string::npos) {
    names.insert({node.get<std::string>(), file + " (" + key + ")"});
  }
}

// Every sound that a scene, a template or a resource names is there to be played.
TEST(SoundLevelsTest, EverySoundTheDataNamesExists) {
  std::set<std::pair<std::string, std::string>> names;
  for (const char* folder : {"scenes", "templates", "resources"})
    for (const auto& entry : fs::directory_iterator(kAssets / folder))
      if (entry.path().extension() == ".json")
        CollectSoundNames(ReadJson(entry.path()), "",
                          std::string(folder) + "/" + entry.path().filename().string(), names);
  ASSERT_GT(names.size(), 10u);
  // A spoken line is named without its language code and is there in every language.
  const auto files = SoundFiles();
  auto exists = [&files](const std::string& name) {
    if (files.count(name)) return true;
    for (const char* code : {"en", "ru", "zh", "de", "pt", "pl"})
      if (!files.count(name + "_" + code)) return false;
    return true;
  };
  for (const auto& [name, where] : names)
    EXPECT_TRUE(exists(name)) << where << " names the sound \"" << name
                              << "\", which is not in assets/sounds";
}

// The first component of `type` anywhere under `node`.
const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type) {
  if (node.is_object()) {
    if (node.value("type", "") == type) return &node;
    for (const auto& [k, v] : node.items())
      if (const nlohmann::json* found = FindComponent(v, type)) return found;
  } else if (node.is_array()) {
    for (const auto& v : node)
      if (const nlohmann::json* found = FindComponent(v, type)) return found;
  }
  return nullptr;
}

// The intro's voices over the siren and the helicopter at one world's volumes.
void ExpectVoicesOver(const nlohmann::json& manager, const nlohmann::json& voice) {
  auto heard = [](const std::string& clip, float volume) {
    const fs::path path = kAssets / "sounds" / (clip + ".ogg");
    const std::optional<fc::ClipLevels> levels =
        LevelsOf(fs::exists(path) ? path : kAssets / "sounds" / (clip + ".wav"));
    return levels ? levels->loudnessDb + fc::VolumeDb(volume) : -120.0f;
  };
  const float siren = heard(manager.at("sirenAudioClip"), manager.at("sirenVolume"));
  const float helicopter = heard(manager.at("helicopterAudioClip"), manager.at("helicopterVolume"));
  const std::string news = manager.at("newsAudioClip");
  const std::string radio = voice.at("radioClip");
  for (const char* code : {"en", "ru", "zh", "de", "pt", "pl"}) {
    SCOPED_TRACE(code);
    const float spoken = heard(news + "_" + code, manager.at("newsVolume"));
    const float call = heard(radio + "_" + code, voice.at("radioVolume"));
    EXPECT_GE(spoken - helicopter, 3.0f) << "the news under the helicopter";
    EXPECT_GE(call - siren, 3.0f) << "the radio call under the siren";
    EXPECT_GE(call - helicopter, 3.0f) << "the radio call under the helicopter";
  }
}

// The spoken lines of the intro are heard over what plays with them: the news over the helicopter and
// the burning site, the radio call over the siren, in every language, at the volumes the game plays
// them at, in every world (each sets its own volumes).
TEST(SoundLevelsTest, VoicesStandOverTheSirenAndTheHelicopter) {
  const nlohmann::json hud = ReadJson(kAssets / "templates" / "HUD.json");
  const nlohmann::json* voice = FindComponent(hud, "IntroVoiceScript");
  ASSERT_NE(voice, nullptr);
  for (const char* scene : {"W0", "WorldCity"}) {
    SCOPED_TRACE(scene);
    const nlohmann::json world = ReadJson(kAssets / "scenes" / (std::string(scene) + ".json"));
    const nlohmann::json* manager = FindComponent(world, "MyGameManager");
    ASSERT_NE(manager, nullptr);
    ExpectVoicesOver(*manager, *voice);
  }
}

// The measure itself: a sine's loudness is 3 dB under its peak, half of it reads 6 dB lower, and a
// long silence after a burst leaves the burst's loudness as it is.
TEST(SoundLevelsTest, LevelsOfKnownSignals) {
  auto tone = fc::AudioClip::Tone("tone", 1.0f, 441.0f, 44100);
  const fc::ClipLevels levels = fc::MeasureLevels(*tone);
  const float peak = fc::VolumeDb(8000.0f / 32768.0f);  // the amplitude Tone writes
  EXPECT_NEAR(levels.peakDb, peak, 0.1f);
  EXPECT_NEAR(levels.loudnessDb, peak - 3.0f, 0.2f);
  EXPECT_EQ(levels.clippedSamples, 0);

  fc::AudioClip half = *tone;
  for (auto& s : half.samples) s = static_cast<int16_t>(s / 2);
  EXPECT_NEAR(fc::MeasureLevels(half).loudnessDb, peak - 9.0f, 0.2f);

  fc::AudioClip burst = half;
  burst.samples.insert(burst.samples.end(), 44100 * 4, 0);
  EXPECT_NEAR(fc::MeasureLevels(burst).loudnessDb, peak - 9.0f, 0.2f);

  fc::AudioClip clipped = *tone;
  clipped.samples[10] = 32767;
  clipped.samples[11] = -32768;
  EXPECT_EQ(fc::MeasureLevels(clipped).clippedSamples, 2);
  EXPECT_NEAR(fc::MeasureLevels(clipped).peakDb, 0.0f, 0.01f);
}

}  // namespace
}  // namespace game::test
