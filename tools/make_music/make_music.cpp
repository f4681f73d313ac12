// Writes the game's music: four loops of a minute or more (the menu's and three for the missions), each
// a small arrangement of pads, bass, a plucked arpeggio, a lead melody and drums over a four-chord
// progression, in sections that come back changed. The output is the same on every run.
//
//   make_music DIR    writes music_menu.wav and music_level_1..3.wav into DIR (16-bit mono, 22050 Hz);
//                     the build's make_music_run target turns them into OGG Vorbis under assets/sounds.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 22050;

// A small linear congruential generator: the same notes and noise on every run and every platform.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  uint32_t Next() { return state_ = state_ * 1664525u + 1013904223u; }
  float White() { return static_cast<float>(Next() >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f; }
  int Below(int n) { return static_cast<int>((Next() >> 8) % static_cast<uint32_t>(n)); }

 private:
  uint32_t state_;
};

double Frequency(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Song {
  const char* name;
  double bpm;
  // MIDI note of the key's tonic for the bass, and whether the key is minor.
  int tonic;
  bool minor;
  // Chord roots in scale degrees (0-based), one chord a bar, for the A and B sections.
  std::vector<int> verse, chorus;
  // 16 steps a bar: kick, snare and hat patterns as bit masks (bit 0 is the first sixteenth).
  uint16_t kick, snare, hat;
  uint32_t seed;
  float leadLevel, arpLevel, padLevel, drumLevel;
};

// The music as a list of sections, each a number of bars of a progression with some parts playing.
struct Section {
  const std::vector<int>* chords;
  int bars;
  bool lead, arp, drums, bassBusy;
  int leadOctave;
};

class Track {
 public:
  Track(const Song& song) : song_(song), rng_(song.seed) {
    beat_ = 60.0 / song.bpm;
    bar_ = beat_ * 4.0;
  }

  std::vector<float> Render() {
    const std::vector<Section> sections = {
        {&song_.verse, 4, false, true, false, false, 0},  {&song_.verse, 8, true, true, true, false, 0},
        {&song_.chorus, 8, true, true, true, true, 12},   {&song_.verse, 8, true, false, true, true, 0},
        {&song_.chorus, 4, false, true, true, false, 12},
    };
    int totalBars = 0;
    for (const Section& s : sections) totalBars += s.bars;
    out_.assign(static_cast<size_t>(std::ceil(totalBars * bar_ * kRate)), 0.0f);
    int barIndex = 0;
    for (const Section& s : sections) {
      for (int b = 0; b < s.bars; ++b, ++barIndex) {
        const double start = barIndex * bar_;
        const int degree = (*s.chords)[static_cast<size_t>(b) % s.chords->size()];
        const std::vector<int> chord = Chord(degree);
        Pad(start, chord);
        Bass(start, chord[0] - 12, s.bassBusy);
        if (s.arp) Arp(start, chord);
        if (s.lead) Lead(start, chord, s.leadOctave, b);
        if (s.drums) Drums(start, b == s.bars - 1);
      }
    }
    Echo();
    Master();
    return out_;
  }

 private:
  // The scale's notes as MIDI numbers from a degree, the tonic an octave above the bass.
  int ScaleNote(int degree) const {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = song_.minor ? minor : major;
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - octave * 7;
    return song_.tonic + 12 + octave * 12 + scale[step];
  }
  std::vector<int> Chord(int degree) const {
    return {ScaleNote(degree), ScaleNote(degree + 2), ScaleNote(degree + 4)};
  }

  void Add(double time, float value) {
    const auto i = static_cast<long>(time * kRate);
    if (i >= 0 && i < static_cast<long>(out_.size())) out_[static_cast<size_t>(i)] += value;
  }

  // A note written sample by sample: wave(phase seconds, time into the note) times an envelope.
  template <class Wave>
  void Note(double start, double length, double attack, double release, float level, Wave wave) {
    const long n = static_cast<long>((length + release) * kRate);
    for (long k = 0; k < n; ++k) {
      const double t = static_cast<double>(k) / kRate;
      double env = t < attack ? t / attack : 1.0;
      if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
      Add(start + t, level * static_cast<float>(env) * wave(t));
    }
  }

  void Pad(double start, const std::vector<int>& chord) {
    for (int note : chord)
      for (double detune : {-0.004, 0.004}) {
        const double f = Frequency(note) * (1.0 + detune);
        float low = 0.0f;
        Note(start, bar_ * 0.98, 0.25, 0.35, song_.padLevel, [&, f](double t) {
          // A soft saw through a one-pole low-pass.
          const double saw = 2.0 * std::fmod(f * t, 1.0) - 1.0;
          low += 0.08f * (static_cast<float>(saw) - low);
          return low;
        });
      }
  }

  void Bass(double start, int note, bool busy) {
    const double f = Frequency(note);
    const int steps = busy ? 8 : 4;
    for (int i = 0; i < steps; ++i) {
      const double at = start + i * bar_ / steps;
      const int octave = busy && i % 2 == 1 ? 12 : 0;
      const double g = f * std::pow(2.0, octave / 12.0);
      Note(at, bar_ / steps * 0.7, 0.005, 0.05, 0.32f, [g](double t) {
        const double s = std::sin(2.0 * kPi * g * t);
        return static_cast<float>(s + 0.3 * std::sin(4.0 * kPi * g * t)) *
               static_cast<float>(std::exp(-t * 3.0));
      });
    }
  }

  // A plucked string (Karplus-Strong): a burst of noise through a delay line the length of the period.
  void Pluck(double at, double f, float level, double length) {
    const int period = std::max(2, static_cast<int>(kRate / f));
    std::vector<float> line(static_cast<size_t>(period));
    for (float& v : line) v = rng_.White();
    const long n = static_cast<long>(length * kRate);
    size_t p = 0;
    for (long k = 0; k < n; ++k) {
      const size_t q = (p + 1) % line.size();
      const float v = line[p];
      line[p] = 0.498f * (line[p] + line[q]);
      p = q;
      const double fade = k > n - 200 ? static_cast<double>(n - k) / 200.0 : 1.0;
      Add(at + static_cast<double>(k) / kRate, level * v * static_cast<float>(fade));
    }
  }

  void Arp(double start, const std::vector<int>& chord) {
    static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int i = 0; i < 8; ++i) {
      const int note = chord[static_cast<size_t>(order[i])] + (i >= 4 ? 12 : 0);
      Pluck(start + i * bar_ / 8, Frequency(note), song_.arpLevel, bar_ / 8 * 1.6);
    }
  }

  // A melody that walks between chord tones with passing notes, its rhythm drawn from a few figures.
  void Lead(double start, const std::vector<int>& chord, int octave, int barInSection) {
    static const double figures[4][5] = {
        {0, 1, 1.5, 2, 3}, {0, 0.5, 1, 2.5, 3}, {0, 1.5, 2, 3, 3.5}, {0, 2, 2.5, 3, -1}};
    const double* figure = figures[(barInSection + rng_.Below(2)) % 4];
    int count = 0;
    while (count < 5 && figure[count] >= 0) ++count;
    for (int i = 0; i < count; ++i) {
      const double at = start + figure[i] * beat_;
      const double next = i + 1 < count ? figure[i + 1] : 4.0;
      const int tone = chord[static_cast<size_t>(rng_.Below(3))];
      const int passing = i % 2 == 1 && rng_.Below(3) == 0 ? (rng_.Below(2) ? 2 : -1) : 0;
      const double f = Frequency(tone + 12 + octave + passing);
      Note(at, (next - figure[i]) * beat_ * 0.85, 0.01, 0.12, song_.leadLevel, [f](double t) {
        // A gentle vibrato once the note has settled.
        const double vib = 1.0 + 0.004 * std::sin(2.0 * kPi * 5.5 * t) * std::min(1.0, t * 3.0);
        const double ph = f * vib * t;
        return static_cast<float>(0.7 * std::sin(2.0 * kPi * ph) +
                                  0.3 * (2.0 * std::fmod(ph, 1.0) - 1.0) * 0.4);
      });
    }
  }

  void Drums(double start, bool fill) {
    const double step = bar_ / 16.0;
    for (int i = 0; i < 16; ++i) {
      const double at = start + i * step;
      const bool lastBeat = fill && i >= 12;
      if ((song_.kick >> i) & 1u)
        Note(at, 0.18, 0.001, 0.02, song_.drumLevel, [](double t) {
          return static_cast<float>(
              std::sin(2.0 * kPi * (50.0 * t + 60.0 * (1.0 - std::exp(-t * 30.0)) / 30.0)) *
              std::exp(-t * 14.0));
        });
      if (((song_.snare >> i) & 1u) || (lastBeat && i % 2 == 0)) {
        Lcg noise(static_cast<uint32_t>(i * 97 + 13));
        Note(at, 0.16, 0.001, 0.02, song_.drumLevel * 0.55f, [&noise](double t) {
          return static_cast<float>((0.8 * noise.White() + 0.4 * std::sin(2.0 * kPi * 190.0 * t)) *
                                    std::exp(-t * 20.0));
        });
      }
      if ((song_.hat >> i) & 1u) {
        Lcg noise(static_cast<uint32_t>(i * 31 + 7));
        float last = 0.0f;
        Note(at, 0.04, 0.001, 0.01, song_.drumLevel * 0.22f, [&noise, &last](double t) {
          // Noise minus its own last sample: a high-pass that leaves the hiss.
          const float w = noise.White();
          const float v = w - last;
          last = w;
          return v * static_cast<float>(std::exp(-t * 60.0));
        });
      }
    }
  }

  // A dotted-eighth echo, run round the loop twice so that the tail of the end sounds at the start.
  void Echo() {
    const size_t delay = static_cast<size_t>(beat_ * 0.75 * kRate);
    std::vector<float> wet(out_.size(), 0.0f);
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < out_.size(); ++i) {
        const size_t from = (i + out_.size() - delay % out_.size()) % out_.size();
        wet[i] = 0.3f * (out_[from] + wet[from]);
      }
    for (size_t i = 0; i < out_.size(); ++i) out_[i] += wet[i];
  }

  void Master() {
    float peak = 0.0f;
    for (float& v : out_) {
      v = std::tanh(v);
      peak = std::max(peak, std::abs(v));
    }
    // Well under full scale, so that the music sits below the effects at the same volume setting.
    const float gain = peak > 0.0f ? 0.55f / peak : 1.0f;
    for (float& v : out_) v *= gain;
  }

  const Song& song_;
  Lcg rng_;
  double beat_, bar_;
  std::vector<float> out_;
};

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (float v : samples) {
    const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    std::fwrite(&s, 2, 1, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_music DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  constexpr uint16_t kFour = 0x1111, kTwoFour = 0x1010, kEighths = 0x5555, kDrive = 0x1191;
  const Song songs[] = {
      // The menu: an easy major-key tune under the fire station's morning.
      {"music_menu",
       96,
       45,
       false,
       {0, 4, 5, 3},
       {3, 4, 2, 5},
       kFour & 0x0101,
       kTwoFour,
       kEighths,
       11,
       0.16f,
       0.22f,
       0.05f,
       0.5f},
      // The missions: minor keys, quicker, with a driving kick.
      {"music_level_1",
       124,
       40,
       true,
       {0, 5, 2, 6},
       {5, 6, 0, 4},
       kDrive,
       kTwoFour,
       0xFFFF,
       23,
       0.15f,
       0.2f,
       0.045f,
       0.6f},
      {"music_level_2",
       116,
       43,
       true,
       {0, 3, 4, 0},
       {5, 3, 6, 4},
       kFour,
       kTwoFour,
       kEighths,
       37,
       0.15f,
       0.22f,
       0.05f,
       0.55f},
      {"music_level_3",
       126,
       38,
       true,
       {0, 6, 5, 6},
       {3, 4, 0, 0},
       kDrive | 0x0400,
       kTwoFour | 0x8000,
       kEighths,
       53,
       0.14f,
       0.2f,
       0.045f,
       0.6f},
  };
  for (const Song& song : songs) {
    Track track(song);
    const std::vector<float> samples = track.Render();
    const std::string path = (dir / (std::string(song.name) + ".wav")).string();
    if (!WriteWav(path, samples)) {
      std::fprintf(stderr, "make_music: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("wrote %s (%.1f s)\n", path.c_str(), static_cast<double>(samples.size()) / kRate);
  }
  return 0;
}
