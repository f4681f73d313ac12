#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/asset.hpp"

namespace fc {

// A decoded sound: 16-bit samples, interleaved by channel. Loaded once by name and shared.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;

  size_t frameCount() const { return channels > 0 ? samples.size() / channels : 0; }
  // Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(frameCount()) / sampleRate : 0.0f; }

  // A clip made in code: a sine tone, or silence when frequency is 0 (tests, placeholders).
  static std::shared_ptr<AudioClip> Tone(std::string name, float seconds, float frequency = 440.0f,
                                         int sampleRate = 22050);
};

// Reads a WAV (PCM 8 or 16 bit, mono or stereo) or an Ogg Vorbis file. nullptr with the reason in
// `error` when the file is missing or not a sound.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, const std::string& name,
                                         std::string& error);

// Where LoadAudioClip keeps the samples of the compressed sounds it decoded, one file per sound named by
// a hash of its bytes, and reads them back on later loads. A file that is damaged or made from other
// bytes is named in the log and replaced by a new decoding. Empty (the default) keeps nothing: tests and
// headless runs decode each time and write nothing.
void SetDecodedSoundCache(const std::string& directory);

// The clip as a PCM WAV file image, 16 or 8 bits a sample (8 bits halves the size of long placeholder
// tracks at an audible cost).
std::vector<unsigned char> EncodeWav(const AudioClip& clip, int bitsPerSample = 16);
// Writes EncodeWav's image to `path`. False with the reason in `error`.
[[nodiscard]] bool WriteWavFile(const AudioClip& clip, const std::string& path, std::string& error,
                                int bitsPerSample = 16);

}  // namespace fc
