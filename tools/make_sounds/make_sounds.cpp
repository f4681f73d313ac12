// Writes the game's placeholder sounds: small synthetic WAV files, each recognisable in play (a wailing
// siren, a crackling fire, a coin blip), until recorded sounds replace them. The output is the same on
// every run, so the files in the repository only change when this program does.
//
//   make_sounds DIR    writes every sound into DIR (normally assets/sounds)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Effects are mono at 22050 Hz (the music has its own tool, tools/make_music). Everything is stored at
// 8 bits a sample, which keeps the whole set at a few hundred kilobytes.
constexpr int kEffectRate = 22050;
constexpr int kBits = 8;

using Signal = std::vector<float>;

// A small linear congruential generator: the same noise on every run and every platform.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float White() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
  }
  // 0..1
  float Uniform() { return (White() + 1.0f) * 0.5f; }

 private:
  uint32_t state_;
};

class OnePole {
 public:
  OnePole(double cutoff, int rate) : a_(static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff / rate))) {}
  float Low(float x) { return y_ += a_ * (x - y_); }
  float High(float x) { return x - Low(x); }

 private:
  float a_;
  float y_ = 0.0f;
};

// A resonant band-pass (constant peak gain), for voice formants and radio bands.
class BandPass {
 public:
  BandPass(double centre, double q, int rate) { Set(centre, q, rate); }
  void Set(double centre, double q, int rate) {
    double w = 2.0 * kPi * centre / rate;
    double alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(alpha / a0);
    a1_ = static_cast<float>(-2.0 * std::cos(w) / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
  }
  float operator()(float x) {
    float y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

float Sine(double phase) {
  return static_cast<float>(std::sin(2.0 * kPi * phase));
}
float Saw(double phase) {
  return static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
}
float Square(double phase) {
  return phase - std::floor(phase) < 0.5 ? 1.0f : -1.0f;
}
float Triangle(double phase) {
  double p = phase - std::floor(phase);
  return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

// Rises over `attack` seconds, then falls away exponentially with the given time constant.
float Strike(double t, double attack, double decay) {
  if (t < 0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

// Full between short fades at both ends, so a sound never starts or stops with a click.
float Gate(double t, double length, double fade = 0.01) {
  if (t < 0 || t > length) return 0.0f;
  return static_cast<float>(std::min({1.0, t / fade, (length - t) / fade}));
}

// An oscillator that follows a changing frequency without jumps in phase.
class Phase {
 public:
  explicit Phase(int rate) : rate_(rate) {}
  double Next(double frequency) {
    double p = phase_;
    phase_ += frequency / rate_;
    return p;
  }

 private:
  int rate_;
  double phase_ = 0.0;
};

double Note(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// One sound: how long, at what rate, and a generator that fills `samples` samples.
struct Sound {
  std::string name;
  double seconds;
  bool loop = false;
  int rate = kEffectRate;
  std::function<Signal(int samples, int rate)> make;
};

Signal Generate(int samples, const std::function<float(double t, int i)>& at, int rate) {
  Signal s(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) s[static_cast<size_t>(i)] = at(static_cast<double>(i) / rate, i);
  return s;
}

std::vector<Sound> Sounds() {
  std::vector<Sound> list;

  // Vehicle and tools: loops.
  // The two-tone siren of a fire engine: a compressor horn alternating a fourth apart (A4, D5), each
  // tone held 0.65 s with a quick glide between; reedy from its odd and even harmonics, with the slight
  // waver of a horn driven by air. Two rounds make the loop, every tone whole, so it joins cleanly.
  list.push_back({"siren", 2.6, true, kEffectRate, [](int n, int rate) {
                    Phase ph(rate);
                    OnePole soft(4500, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          const double low = 440.0, high = 587.33, hold = 0.65, glide = 0.03;
                          double at = std::fmod(t, 2.0 * hold);
                          // 0 on the low tone, 1 on the high one, easing over `glide` at each change.
                          double mix = at < hold ? std::clamp(at / glide, 0.0, 1.0)
                                                 : 1.0 - std::clamp((at - hold) / glide, 0.0, 1.0);
                          double f =
                              (high + (low - high) * mix) * (1.0 + 0.003 * std::sin(2.0 * kPi * 5.0 * t));
                          double p = ph.Next(f);
                          float horn = 0.55f * Sine(p) + 0.35f * Sine(2 * p) + 0.3f * Sine(3 * p) +
                                       0.15f * Sine(4 * p) + 0.12f * Sine(5 * p) + 0.05f * Sine(7 * p);
                          // The horn's bell saturates a little: a soft clip adds its buzz.
                          return soft.Low(static_cast<float>(std::tanh(1.6 * horn)));
                        },
                        rate);
                  }});
  list.push_back({"radio", 1.0, true, kEffectRate, [](int n, int rate) {
                    Noise noise(7);
                    Phase voice(rate);
                    BandPass band(1400, 0.8, rate);
                    BandPass formant(700, 3.0, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          // Clipped speech: short syllables of a buzzing voice in a narrow band.
                          double syllable = std::fmod(t * 7.0, 1.0);
                          float talk = (std::fmod(t, 0.5) < 0.38 ? 1.0f : 0.0f) *
                                       static_cast<float>(std::sin(kPi * syllable));
                          double f = 160.0 + 40.0 * std::sin(2.0 * kPi * t * 3.0);
                          float buzz = formant(Saw(voice.Next(f))) * talk * 2.5f;
                          return band(buzz + 0.35f * noise.White());
                        },
                        rate);
                  }});
  list.push_back({"cannon_motor", 0.5, true, kEffectRate, [](int n, int rate) {
                    OnePole low(600, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          float hum = low.Low(Saw(100.0 * t));
                          float whine = 0.3f * Sine(420.0 * t);
                          return (hum + whine) * (0.8f + 0.2f * Sine(20.0 * t));
                        },
                        rate);
                  }});
  // Water from a nozzle: a broad hiss with the pulse of the pump. Two seconds, as a shorter loop of noise
  // is heard repeating.
  list.push_back({"spray", 2.0, true, kEffectRate, [](int n, int rate) {
                    Noise noise(11);
                    OnePole high(1500, rate), low(8000, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          return low.Low(high.High(noise.White())) * (0.85f + 0.15f * Sine(7.0 * t));
                        },
                        rate);
                  }});
  // A burning house: a low roar that swells and sinks as the flames breathe, with crackles of every size
  // and now and then the snap of a bursting piece of wood. Four seconds, so the crackles do not fall into
  // a beat; the swells are whole cycles of the loop, so it joins itself.
  list.push_back({"fire", 4.0, true, kEffectRate, [](int n, int rate) {
                    Noise noise(13), pops(17), flames(19);
                    OnePole rumble(250, rate), body(700, rate), crackleHigh(2000, rate), snapBody(900, rate);
                    double popEnd = -1.0, popStart = -1.0, snapStart = -1.0;
                    float popSize = 1.0f;
                    return Generate(
                        n,
                        [&](double t, int) {
                          if (t > popEnd && pops.Uniform() < 26.0f / rate) {
                            popStart = t;
                            popEnd = t + 0.004 + 0.012 * pops.Uniform();
                            popSize = 0.35f + 0.65f * pops.Uniform() * pops.Uniform();
                          }
                          if (t - snapStart > 0.3 && pops.Uniform() < 1.5f / rate) snapStart = t;
                          float crackle = t <= popEnd
                                              ? crackleHigh.High(noise.White()) *
                                                    Strike(t - popStart, 0.0005, 0.004) * 2.5f * popSize
                                              : 0.0f;
                          float snap = snapStart >= 0 ? snapBody.Low(noise.White()) * 3.0f *
                                                            Strike(t - snapStart, 0.0005, 0.025)
                                                      : 0.0f;
                          float swell = static_cast<float>(0.75 + 0.15 * std::sin(2.0 * kPi * 0.5 * t) +
                                                           0.1 * std::sin(2.0 * kPi * 1.25 * t + 1.0));
                          float flutter = static_cast<float>(0.8 + 0.2 * std::sin(2.0 * kPi * 3.0 * t));
                          float roar = 1.5f * rumble.Low(noise.White()) * swell +
                                       0.35f * body.Low(flames.White()) * swell * flutter;
                          return roar + crackle + snap;
                        },
                        rate);
                  }});
  list.push_back({"fire_flare", 0.7, false, kEffectRate, [](int n, int rate) {
                    Noise noise(19);
                    float y = 0;
                    return Generate(
                        n,
                        [&](double t, int) {
                          // A whoosh: noise whose brightness rises as the flames catch.
                          double cutoff = 200.0 + 3800.0 * std::min(1.0, t / 0.4);
                          float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff / rate));
                          y += a * (noise.White() - y);
                          return y * Strike(t, 0.15, 0.2);
                        },
                        rate);
                  }});
  list.push_back({"helicopter", 0.5, true, kEffectRate, [](int n, int rate) {
                    Noise noise(23);
                    OnePole low(500, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          // Rotor blades chop the air twelve times a second over a turbine hum.
                          float chop = static_cast<float>(std::pow(std::max(0.0f, Sine(12.0 * t)), 4.0));
                          return 2.0f * low.Low(noise.White()) * (0.2f + chop) + 0.3f * Saw(24.0 * t) +
                                 0.08f * Sine(1800.0 * t);
                        },
                        rate);
                  }});
  list.push_back({"heli_rotor", 1.0, true, kEffectRate, [](int n, int rate) {
                    Noise noise(31);
                    OnePole air(900, rate);
                    OnePole body(160, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          // The flown helicopter up close, written for its top speed (the game lowers
                          // the pitch with the engine force): four blades slap the air 24 times a
                          // second with a low thud each, the tail rotor buzzes, the turbine whines.
                          // Every frequency is whole, so the second loops without a seam.
                          float pass = static_cast<float>(std::pow(std::max(0.0f, Sine(24.0 * t)), 6.0));
                          float slap = air.Low(noise.White()) * (0.25f + 2.2f * pass);
                          float thud = body.Low(Square(24.0 * t)) * 0.9f * (0.3f + pass);
                          float tail = 0.12f * Saw(110.0 * t) * (0.7f + 0.3f * Sine(8.0 * t));
                          return slap + thud + tail + 0.05f * Sine(1750.0 * t);
                        },
                        rate);
                  }});
  list.push_back({"car_engine", 0.5, true, kEffectRate, [](int n, int rate) {
                    OnePole low(400, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          return low.Low(Saw(40.0 * t) + 0.5f * Square(80.0 * t)) *
                                 (0.8f + 0.2f * Sine(8.0 * t));
                        },
                        rate);
                  }});
  // The traffic's other engines: a van's busier four-cylinder hum and the village bus's slow diesel.
  list.push_back({"van_engine", 0.5, true, kEffectRate, [](int n, int rate) {
                    Noise noise(23);
                    OnePole low(500, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          return low.Low(Saw(52.0 * t) + 0.4f * Square(104.0 * t) + 0.15f * noise.White()) *
                                 (0.85f + 0.15f * Sine(12.0 * t));
                        },
                        rate);
                  }});
  list.push_back({"bus_engine", 0.5, true, kEffectRate, [](int n, int rate) {
                    Noise noise(41);
                    OnePole low(260, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          float knock = static_cast<float>(std::pow(std::max(0.0f, Sine(22.0 * t)), 4.0));
                          return low.Low(Saw(22.0 * t) + 0.6f * Square(44.0 * t) +
                                         knock * (0.8f + 0.5f * noise.White()));
                        },
                        rate);
                  }});
  // The fire engine's six-cylinder diesel at middle revs (about 1500 rpm: 75 firing strokes a second),
  // written for the game to play faster and slower as the revs change (EngineSound). Each stroke is a
  // low thump with a burst of combustion noise; the half-order wobble of unequal cylinders roughens it.
  list.push_back({"truck_engine", 0.8, true, kEffectRate, [](int n, int rate) {
                    Noise noise(29);
                    OnePole body(420, rate), air(1600, rate), rumble(90, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          const double firing = 75.0;
                          double stroke = std::fmod(t * firing, 1.0);
                          float pulse = static_cast<float>(std::exp(-stroke * 7.0));
                          float uneven = 0.8f + 0.2f * Sine(firing * 0.5 * t) + 0.1f * Sine(firing / 3.0 * t);
                          float thump = body.Low(Saw(firing * t) + 0.6f * Square(firing * 0.5 * t)) * uneven;
                          float bang = air.Low(noise.White()) * pulse * 1.4f * uneven;
                          return 1.2f * thump + bang + 0.8f * rumble.Low(noise.White());
                        },
                        rate);
                  }});
  // Steady rain: a bright hiss of many far drops with near ones ticking on roofs and the road, each at
  // its own pitch and strength. Four seconds, so no pattern of drops is heard coming round again.
  list.push_back({"rain", 4.0, true, kEffectRate, [](int n, int rate) {
                    Noise noise(31), drops(37);
                    OnePole high(400, rate), low(5000, rate);
                    double dropAt = -1.0, dropPitch = 2500.0;
                    float dropSize = 1.0f;
                    return Generate(
                        n,
                        [&](double t, int) {
                          if (drops.Uniform() < 40.0f / rate) {
                            dropAt = t;
                            dropPitch = 1800.0 + 1700.0 * drops.Uniform();
                            dropSize = 0.3f + 0.7f * drops.Uniform();
                          }
                          float drop = dropAt >= 0 ? Sine(dropPitch * (t - dropAt)) *
                                                         Strike(t - dropAt, 0.0005, 0.006) * dropSize
                                                   : 0.0f;
                          float gusts = static_cast<float>(0.9 + 0.1 * std::sin(2.0 * kPi * 0.25 * t));
                          return low.Low(high.High(noise.White())) * 0.7f * gusts + 0.5f * drop;
                        },
                        rate);
                  }});

  // Mission events: one-shots.
  list.push_back({"coin", 0.3, false, kEffectRate, [](int n, int rate) {
                    OnePole soft(5000, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          double f = t < 0.08 ? 988.0 : 1319.0;
                          return soft.Low(Square(f * t)) * Strike(t, 0.003, 0.12) * 0.8f;
                        },
                        rate);
                  }});
  list.push_back({"click", 0.04, false, kEffectRate, [](int n, int rate) {
                    Noise noise(41);
                    return Generate(
                        n,
                        [&](double t, int) {
                          return (Sine(2000.0 * t) + 0.3f * noise.White()) * Strike(t, 0.0005, 0.006);
                        },
                        rate);
                  }});
  list.push_back({"win", 0.9, false, kEffectRate, [](int n, int rate) {
                    return Generate(
                        n,
                        [&](double t, int) {
                          // C major arpeggio, the last note held.
                          const int steps[] = {3, 7, 10, 15};
                          int k = std::min(3, static_cast<int>(t / 0.15));
                          double start = k * 0.15;
                          return Triangle(Note(steps[k]) * t) * Strike(t - start, 0.005, k == 3 ? 0.3 : 0.12);
                        },
                        rate);
                  }});
  list.push_back({"fail", 0.9, false, kEffectRate, [](int n, int rate) {
                    OnePole low(1800, rate);
                    Phase ph(rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          // Falling minor steps with a sagging vibrato.
                          const int steps[] = {-2, -6, -9};
                          int k = std::min(2, static_cast<int>(t / 0.22));
                          double f = Note(steps[k]) * (1.0 + 0.01 * std::sin(2.0 * kPi * 6.0 * t));
                          return low.Low(Saw(ph.Next(f))) * Strike(t - k * 0.22, 0.01, k == 2 ? 0.35 : 0.15);
                        },
                        rate);
                  }});
  list.push_back({"fire_done", 0.45, false, kEffectRate, [](int n, int rate) {
                    return Generate(
                        n,
                        [&](double t, int) {
                          // Two bell strikes, a fifth apart.
                          auto bell = [](double f, double s) {
                            return (Sine(f * s) + 0.4f * Sine(2.76 * f * s)) * Strike(s, 0.002, 0.12);
                          };
                          return 0.6f * (bell(880.0, t) + (t >= 0.1 ? bell(1320.0, t - 0.1) : 0.0f));
                        },
                        rate);
                  }});
  list.push_back({"door_hit", 0.25, false, kEffectRate, [](int n, int rate) {
                    Noise noise(43);
                    OnePole low(800, rate);
                    Phase ph(rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          float thud =
                              Sine(ph.Next(60.0 + 60.0 * std::exp(-t / 0.03))) * Strike(t, 0.001, 0.08);
                          return thud + 1.5f * low.Low(noise.White()) * Strike(t, 0.0005, 0.03);
                        },
                        rate);
                  }});
  list.push_back({"door_break", 0.7, false, kEffectRate, [](int n, int rate) {
                    Noise noise(47);
                    OnePole low(2000, rate), deep(300, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          // A splintering crash: three bursts, then falling pieces.
                          float bursts = 0;
                          for (double at : {0.0, 0.08, 0.2}) bursts += Strike(t - at, 0.001, 0.06);
                          float w = noise.White();
                          return low.Low(w) * bursts * 1.5f + 3.0f * deep.Low(w) * Strike(t, 0.002, 0.15) +
                                 0.3f * w * Strike(t - 0.3, 0.01, 0.1);
                        },
                        rate);
                  }});
  list.push_back(
      {"news", 1.4, false, kEffectRate, [](int n, int rate) {
         Noise noise(53);
         Phase voice(rate);
         BandPass f1(700, 4.0, rate), f2(1200, 5.0, rate);
         const double vowels[][2] = {{700, 1200}, {400, 2000}, {300, 900}, {600, 1700}, {500, 1000}};
         int last = -1;
         return Generate(
             n,
             [&](double t, int) {
               // A news reader: a steady voice moving through vowels, six syllables a second.
               int syllable = static_cast<int>(t * 6.0);
               if (syllable != last) {
                 last = syllable;
                 const double* v = vowels[(syllable * 3 + 1) % 5];
                 f1.Set(v[0], 4.0, rate);
                 f2.Set(v[1], 5.0, rate);
               }
               double in = std::fmod(t * 6.0, 1.0);
               float env = static_cast<float>(std::sin(kPi * in)) * (std::fmod(t, 0.7) < 0.6 ? 1.0f : 0.0f);
               float src =
                   Saw(voice.Next(130.0 + 15.0 * std::sin(2.0 * kPi * 1.3 * t))) + 0.1f * noise.White();
               return (3.0f * f1(src) + 2.0f * f2(src)) * env;
             },
             rate);
       }});
  list.push_back({"cough", 0.55, false, kEffectRate, [](int n, int rate) {
                    Noise noise(59);
                    BandPass chest(500, 2.0, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          float env = Strike(t, 0.01, 0.07) + 0.8f * Strike(t - 0.25, 0.01, 0.09);
                          return chest(noise.White() * 2.0f + 0.5f * Saw(150.0 * t)) * env * 2.0f;
                        },
                        rate);
                  }});
  list.push_back({"cough_loop", 3.2, true, kEffectRate, [](int n, int rate) {
                    Noise noise(73);
                    BandPass chest(480, 2.0, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          // A trapped person's coughing fit, three coughs and a wheezing breath, then quiet.
                          float env = Strike(t, 0.01, 0.07) + 0.85f * Strike(t - 0.22, 0.01, 0.08) +
                                      0.7f * Strike(t - 0.46, 0.01, 0.1);
                          float wheeze =
                              0.15f * static_cast<float>(std::pow(
                                          std::sin(kPi * std::clamp((t - 0.8) / 0.6, 0.0, 1.0)), 2.0));
                          return chest(noise.White() * 2.0f + 0.5f * Saw(140.0 * t)) * env * 2.0f +
                                 wheeze * noise.White();
                        },
                        rate);
                  }});
  list.push_back({"footstep", 0.12, false, kEffectRate, [](int n, int rate) {
                    Noise noise(61);
                    OnePole low(400, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          return 2.0f * low.Low(noise.White()) * Strike(t, 0.002, 0.025) +
                                 0.4f * Sine(80.0 * t) * Strike(t, 0.002, 0.03);
                        },
                        rate);
                  }});
  for (int k = 1; k <= 2; ++k) {
    double pitch = k == 1 ? 180.0 : 150.0;
    list.push_back({"hit_" + std::to_string(k), 0.3, false, kEffectRate, [pitch](int n, int rate) {
                      Phase ph(rate);
                      BandPass formant(700, 2.5, rate);
                      return Generate(
                          n,
                          [&](double t, int) {
                            // A pained grunt: a voice falling in pitch.
                            return 2.5f * formant(Saw(ph.Next(pitch * (1.0 - 0.4 * t)))) *
                                   Strike(t, 0.02, 0.1);
                          },
                          rate);
                    }});
  }
  const int hornChords[][2] = {{400, 500}, {350, 440}, {480, 600}};
  for (int k = 0; k < 3; ++k) {
    int a = hornChords[k][0], b = hornChords[k][1];
    list.push_back({"horn_" + std::to_string(k + 1), 0.45, false, kEffectRate, [a, b](int n, int rate) {
                      OnePole low(1800, rate);
                      return Generate(
                          n,
                          [&](double t, int) {
                            return low.Low(0.5f * Square(a * t) + 0.5f * Square(b * t)) * Gate(t, 0.43, 0.02);
                          },
                          rate);
                    }});
  }
  // A traffic car rammed away: a metal crunch over a burst of breaking glass.
  list.push_back({"car_crash", 0.9, false, kEffectRate, [](int n, int rate) {
                    Noise noise(71), glass(73);
                    OnePole low(900, rate);
                    OnePole high(3500, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          float crunch =
                              low.Low(noise.White() + 0.5f * Saw(70.0 * t)) * Strike(t, 0.005, 0.18);
                          float shards = high.High(glass.White()) * Strike(t - 0.04, 0.002, 0.25) *
                                         (0.6f + 0.4f * Square(31.0 * t));
                          return 0.9f * crunch + 0.5f * shards;
                        },
                        rate);
                  }});
  list.push_back({"buy", 0.4, false, kEffectRate, [](int n, int rate) {
                    Noise noise(67);
                    return Generate(
                        n,
                        [&](double t, int) {
                          // Till drawer clack, then its bell.
                          float clack = noise.White() * Strike(t, 0.0005, 0.01);
                          float bell =
                              (Sine(2093.0 * t) + 0.6f * Sine(2637.0 * t)) * Strike(t - 0.04, 0.002, 0.12);
                          return clack + 0.6f * (t >= 0.04 ? bell : 0.0f);
                        },
                        rate);
                  }});
  list.push_back({"mask", 0.7, false, kEffectRate, [](int n, int rate) {
                    Noise noise(71);
                    BandPass breath(1000, 1.0, rate);
                    return Generate(
                        n,
                        [&](double t, int) {
                          return breath(noise.White()) *
                                 static_cast<float>(std::pow(std::sin(kPi * t / 0.7), 2.0)) * 2.0f;
                        },
                        rate);
                  }});

  return list;
}

// Renders the sound; a loop is rendered a little longer and its tail blended into its head, so that it
// joins itself without a click.
Signal Render(const Sound& sound) {
  int length = static_cast<int>(std::lround(sound.seconds * sound.rate));
  if (!sound.loop) {
    Signal s = sound.make(length, sound.rate);
    // No click at the end of a one-shot.
    int fade = std::min(length, sound.rate / 200);
    for (int i = 0; i < fade; ++i) s[static_cast<size_t>(length - 1 - i)] *= static_cast<float>(i) / fade;
    return s;
  }
  int overlap = sound.rate / 50;
  Signal s = sound.make(length + overlap, sound.rate);
  for (int i = 0; i < overlap; ++i) {
    float w = static_cast<float>(i) / overlap;
    s[static_cast<size_t>(i)] =
        s[static_cast<size_t>(i)] * w + s[static_cast<size_t>(length + i)] * (1.0f - w);
  }
  s.resize(static_cast<size_t>(length));
  return s;
}

fc::AudioClip ToClip(const std::string& name, const Signal& s, int rate) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  // Every sound peaks at the same level; the game's volumes set how loud each is heard.
  float gain = peak > 0 ? 0.8f / peak : 0.0f;
  fc::AudioClip clip;
  clip.name = name;
  clip.sampleRate = rate;
  clip.channels = 1;
  clip.samples.reserve(s.size());
  for (float v : s)
    clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v * gain, -1.0f, 1.0f) * 32767.0f)));
  return clip;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  uintmax_t total = 0;
  for (const Sound& sound : Sounds()) {
    fc::AudioClip clip = ToClip(sound.name, Render(sound), sound.rate);
    std::string path = (dir / (sound.name + ".wav")).string();
    std::string error;
    if (!fc::WriteWavFile(clip, path, error, kBits)) {
      std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
      return 1;
    }
    uintmax_t size = std::filesystem::file_size(path, ec);
    total += size;
    std::printf("%-16s %5.2f s %s %7ju bytes\n", sound.name.c_str(), sound.seconds,
                sound.loop ? "loop" : "once", size);
  }
  std::printf("total %ju bytes\n", total);
  return 0;
}
