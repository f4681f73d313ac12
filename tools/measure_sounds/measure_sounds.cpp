// Prints how loud every sound of a folder is: its length, its peak and its loudness in dBFS (see
// fc::MeasureLevels), and how many samples hit full scale. tests/assets/sound_levels_test.cpp keeps
// the game's sounds within the ranges this shows.
//
//   measure_sounds DIR    (normally assets/sounds)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/clip_levels.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: measure_sounds DIR\n");
    return 2;
  }
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".wav" || ext == ".ogg") files.push_back(entry.path());
  }
  if (ec) {
    std::fprintf(stderr, "measure_sounds: cannot read %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  std::printf("%-20s %8s %9s %9s %8s\n", "sound", "seconds", "peak dB", "loud dB", "clipped");
  int failed = 0;
  for (const auto& path : files) {
    std::string error;
    auto clip = fc::LoadAudioClip(path.string(), path.stem().string(), error);
    if (!clip) {
      std::fprintf(stderr, "measure_sounds: %s\n", error.c_str());
      ++failed;
      continue;
    }
    const fc::ClipLevels levels = fc::MeasureLevels(*clip);
    std::printf("%-20s %8.2f %9.1f %9.1f %8d\n", path.filename().string().c_str(), clip->length(),
                levels.peakDb, levels.loudnessDb, levels.clippedSamples);
  }
  return failed > 0 ? 1 : 0;
}
