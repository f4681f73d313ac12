/*
 * Measures a clip in two passes: one over single samples for the peak and the full-scale count,
 * one over short blocks whose mean powers are gated and averaged into the loudness.
 */
#include "engine/audio/clip_levels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace fc {

namespace {

constexpr float kFloorDb = -120.0f;
constexpr double kBlockSeconds = 0.05;
constexpr double kGateDb = 20.0;

float PowerDb(double power) {
  return power > 0.0 ? static_cast<float>(10.0 * std::log10(power)) : kFloorDb;
}

}  // namespace

float VolumeDb(float volume) {
  return volume > 0.0f ? 20.0f * std::log10(volume) : kFloorDb;
}

ClipLevels MeasureLevels(const AudioClip& clip) {
  ClipLevels levels;
  if (clip.samples.empty() || clip.channels <= 0 || clip.sampleRate <= 0) return levels;
  int peak = 0;
  for (int16_t s : clip.samples) {
    // A sample of -32768 has magnitude 32768, which gives a peak of exactly 0 dB and also counts
    // as clipped.
    const int magnitude = std::abs(static_cast<int>(s));
    peak = std::max(peak, magnitude);
    levels.clippedSamples += magnitude >= 32767;
  }
  levels.peakDb = VolumeDb(static_cast<float>(peak) / 32768.0f);

  // Samples are interleaved, so 48000 Hz stereo gives 2400 × 2 = 4800 per block. The minimum of 1
  // keeps the loop below advancing at very low rates.
  const size_t block = std::max<size_t>(
      1, static_cast<size_t>(kBlockSeconds * clip.sampleRate) * static_cast<size_t>(clip.channels));
  std::vector<double> powers;
  for (size_t at = 0; at < clip.samples.size(); at += block) {
    const size_t end = std::min(clip.samples.size(), at + block);
    double sum = 0.0;
    for (size_t i = at; i < end; ++i) {
      const double v = clip.samples[i] / 32768.0;
      sum += v * v;
    }
    powers.push_back(sum / static_cast<double>(end - at));
  }
  const double loudest = *std::max_element(powers.begin(), powers.end());
  // 20 dB down is a hundredth of the loudest power. In a silent clip the gate is 0, so its blocks
  // pass and PowerDb returns the floor.
  const double gate = loudest * std::pow(10.0, -kGateDb / 10.0);
  double sum = 0.0;
  int counted = 0;
  for (double p : powers)
    if (p >= gate) {
      sum += p;
      ++counted;
    }
  levels.loudnessDb = counted > 0 ? PowerDb(sum / counted) : kFloorDb;
  return levels;
}

}  // namespace fc
