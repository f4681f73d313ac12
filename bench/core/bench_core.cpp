#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/type_registry.hpp"

namespace {

struct Spinner : fc::Component {
  float angle = 0;
  float speed = 90;
  void OnFrame() { angle += speed * 0.016f; }
  static void Reflect(fc::Reflector<Spinner>& r) {
    r.Field("angle", &Spinner::angle).Field("speed", &Spinner::speed);
  }
};

struct Idle : fc::Component {};

// Per-frame cost of ten thousand components that each have a per-frame step.
void BM_FrameWith10kFrameComponents(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  for (int i = 0; i < 10000; ++i) engine.CreateObject("S")->AddComponent<Spinner>();
  engine.RunFrame(1.0 / 60);
  for (auto _ : state) engine.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWith10kFrameComponents)->Unit(benchmark::kMicrosecond);

// The same objects with components that have no per-frame step: they should cost nothing per frame.
void BM_FrameWith10kIdleComponents(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  for (int i = 0; i < 10000; ++i) engine.CreateObject("I")->AddComponent<Idle>();
  engine.RunFrame(1.0 / 60);
  for (auto _ : state) engine.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWith10kIdleComponents)->Unit(benchmark::kMicrosecond);

// Per-frame cost while ten thousand timed calls wait (none due).
void BM_FrameWith10kPendingTimedCalls(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  auto* holder = engine.CreateObject("H")->AddComponent<Idle>();
  for (int i = 0; i < 10000; ++i) holder->Invoke([] {}, 1.0e6f + static_cast<float>(i));
  for (auto _ : state) engine.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWith10kPendingTimedCalls)->Unit(benchmark::kMicrosecond);

// Ten thousand repeating calls of which about 1/60 fall due each frame.
void BM_FrameWith10kRepeatingTimedCalls(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  auto* holder = engine.CreateObject("H")->AddComponent<Idle>();
  int calls = 0;
  for (int i = 0; i < 10000; ++i) holder->InvokeRepeating([&calls] { ++calls; }, i * 1e-4f, 1.0f);
  for (auto _ : state) engine.RunFrame(1.0 / 60);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_FrameWith10kRepeatingTimedCalls)->Unit(benchmark::kMicrosecond);

// Load time of a scene of 5,000 objects (1,000 parents with 4 children each, a component on each).
void BM_LoadScene5000Objects(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::TypeRegistry::Instance().Register<Spinner>("BenchSpinner");
  auto dir = std::filesystem::temp_directory_path() / "fc-bench-scene";
  std::filesystem::create_directories(dir / "scenes");
  {
    std::ofstream out(dir / "scenes" / "Big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < 1000; ++i) {
      out << (i ? "," : "") << "{\"name\": \"Block" << i << "\", \"transform\": {\"position\": [" << i
          << ", 0, 0]}, \"components\": [{\"type\": \"BenchSpinner\", \"speed\": 45}], \"children\": [";
      for (int c = 0; c < 4; ++c)
        out << (c ? "," : "") << "{\"name\": \"Part" << c
            << "\", \"components\": [{\"type\": \"BenchSpinner\"}]}";
      out << "]}";
    }
    out << "]}";
  }
  fc::EngineOptions options;
  options.assetsDir = dir.string();
  fc::Engine engine(options);
  for (auto _ : state) {
    bool ok = engine.LoadSceneNow("Big");
    if (!ok) state.SkipWithError("load failed");
  }
  state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

struct Wanted : fc::Component {};

// The searches' scene: 1,000 parents with 4 children each, none of them what is searched for.
void AddBlocksOfParts(fc::Engine& engine) {
  for (int i = 0; i < 1000; ++i) {
    fc::GameObject* parent = engine.CreateObject("Block");
    parent->AddComponent<Idle>();
    for (int c = 0; c < 4; ++c) {
      fc::GameObject* part = engine.CreateObject("Part");
      part->transform().SetParent(&parent->transform());
      part->AddComponent<Spinner>();
    }
  }
}

// A search by type in a scene of 5,000 objects (1,000 parents with 4 children, the wanted one last):
// asked again with nothing changed (arg 0), and after one object was switched off and on again, so
// that the whole scene is walked (arg 1).
void BM_FindObjectOfTypeIn5000Objects(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  AddBlocksOfParts(engine);
  fc::GameObject* toggled = engine.CreateObject("Toggled");
  engine.CreateObject("Target")->AddComponent<Wanted>();
  const bool changeEachTime = state.range(0) != 0;
  for (auto _ : state) {
    if (changeEachTime) {
      toggled->SetActive(false);
      toggled->SetActive(true);
    }
    benchmark::DoNotOptimize(engine.FindObjectOfType<Wanted>());
  }
}
BENCHMARK(BM_FindObjectOfTypeIn5000Objects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What every such search cost before answers were kept: a walk of the whole scene with a dynamic_cast
// per component.
void BM_PlainWalkWithDynamicCastIn5000Objects(benchmark::State& state) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  AddBlocksOfParts(engine);
  engine.CreateObject("Target")->AddComponent<Wanted>();
  for (auto _ : state) {
    Wanted* found = nullptr;
    engine.ForEachObject([&](fc::GameObject& go) {
      if (found || !go.activeInHierarchy()) return;
      for (auto& c : go.components())
        if (auto* w = dynamic_cast<Wanted*>(c.get())) found = w;
    });
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainWalkWithDynamicCastIn5000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
