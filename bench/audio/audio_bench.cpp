// What sound costs: a frame's pass of the audio system over the sources, OpenAL Soft mixing a frame's
// worth of samples on its loopback device, and loading a long piece of music.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/openal/openal_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"

namespace {

// `sources` sources spread over a village, `playing` of them sounding a 3D loop.
void Populate(fc::Engine& engine, int sources, int playing) {
  auto clip = fc::AudioClip::Tone("hum", 1.0f, 220.0f);
  engine.resources().AddClip(clip);
  engine.CreateObject("Camera")->AddComponent<fc::AudioListener>();
  for (int i = 0; i < sources; ++i) {
    fc::GameObject* go = engine.CreateObject("Source");
    go->transform().SetPosition({static_cast<float>(i % 50) * 4.0f, 0.0f, static_cast<float>(i / 50) * 4.0f});
    auto* source = go->AddComponent<fc::AudioSource>();
    source->clip = engine.resources().GetClip("hum");
    source->loop = true;
    source->spatialBlend = 1.0f;
    if (i < playing) source->Play();
  }
}

void BM_AudioSystemFrame(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  fc::AudioSystem& system = fc::AudioSystem::Install(engine, std::make_unique<fc::NullAudioBackend>());
  Populate(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine.RunFrame(1.0 / 60.0);
  for (auto _ : state) system.OnAnimate();
  state.counters["sources"] = static_cast<double>(state.range(0));
  state.counters["playing"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_AudioSystemFrame)->Args({100, 16})->Args({1000, 32})->Args({5000, 64});

// One 60 fps frame of 44.1 kHz stereo mixed from `playing` 3D voices.
void BM_OpenAlLoopbackMixFrame(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  std::string error;
  fc::OpenAlBackend::Options options;
  options.loopback = true;
  auto backend = fc::OpenAlBackend::Open(options, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  fc::OpenAlBackend* output = backend.get();
  fc::AudioSystem::Install(engine, std::move(backend));
  Populate(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  engine.RunFrame(1.0 / 60.0);
  std::vector<int16_t> buffer(735 * 2);
  for (auto _ : state) {
    output->Render(buffer.data(), 735);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["voices"] = output->voiceCount();
}
BENCHMARK(BM_OpenAlLoopbackMixFrame)->Arg(8)->Arg(32)->Arg(64);

}  // namespace

// Loading the menu's minute and a half of music: decoded from its Ogg file (0), or read back from the
// decoded-sound cache an earlier run left (1).
void BM_LoadMenuMusic(benchmark::State& state) {
  const std::string sound = std::string(FIRECREW_ASSETS_DIR) + "/sounds/music_menu.ogg";
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "firecrew_bench_sounds";
  std::filesystem::remove_all(cache);
  fc::SetDecodedSoundCache(state.range(0) ? cache.string() : std::string());
  std::string error;
  if (state.range(0)) fc::LoadAudioClip(sound, "music", error);
  for (auto _ : state) benchmark::DoNotOptimize(fc::LoadAudioClip(sound, "music", error));
  fc::SetDecodedSoundCache("");
  std::filesystem::remove_all(cache);
}
BENCHMARK(BM_LoadMenuMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
