#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/platform/gl_probe.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/traffic/car_ai_script.hpp"
#include "game/traffic/car_spawner_script.hpp"
#include "game/traffic/my_wp_system.hpp"
#include "village_bench.hpp"

namespace {

// A mission of a world (the village's first unless told), past the intro and the shop, the truck
// standing at the start with the chase camera behind it. Traffic is either what the world spawns by
// itself round the camera (`cars` < 0) or exactly `cars` cars spread evenly over all the world's paths,
// kept on the road however far from the truck they are. With `draw` the frames are drawn at 1280x720
// offscreen.
class World : public bench::VillageBench {
 public:
  World(int cars, bool draw, const char* scene = "W0", int mission = 0) {
    if (!Start(draw, scene, mission)) return;
    if (cars >= 0) Place(cars);
    // Long enough for the world's own traffic to fill the ring round the camera.
    Frames(60 * 20);
    ready = true;
  }

  int Cars() { return static_cast<int>(engine->FindObjectsOfType<game::CarAIScript>().size()); }

  bool ready = false;

 private:
  // Switches the world's spawners off, clears the road and puts n cars on it, every path getting its
  // share by length.
  void Place(int n) {
    for (game::CarSpawnerScript* spawner : engine->FindObjectsOfType<game::CarSpawnerScript>())
      spawner->StopSpawn();
    for (game::CarAIScript* car : engine->FindObjectsOfType<game::CarAIScript>())
      game::MySpawnManager::Despawn(&car->gameObject());
    game::MyGameManager* world = game::MyGameManager::myGameManager.get();
    if (!world || world->carAIPrefabs.empty() || n == 0) return;
    world->despawnDistance = 1e9f;
    std::vector<std::pair<game::MyWPSystem*, int>> waypoints;
    for (game::MyWPSystem* path : engine->FindObjectsOfType<game::MyWPSystem>())
      for (int i = 0; i < path->GetWPCount(); ++i) waypoints.emplace_back(path, i);
    for (int k = 0; k < n; ++k) {
      auto [path, i] = waypoints[waypoints.size() * static_cast<size_t>(k) / static_cast<size_t>(n)];
      const auto& prefab = world->carAIPrefabs[static_cast<size_t>(k) % world->carAIPrefabs.size()];
      fc::GameObject* go = game::MySpawnManager::Spawn(prefab, path->GetWPoint(i) + glm::vec3(0, 1, 0));
      auto* car = go ? go->GetComponent<game::CarAIScript>() : nullptr;
      if (!car) continue;
      car->wp = path;
      car->cWP = i;
      car->Start1();
    }
  }
};

void Measure(benchmark::State& state, int cars, bool draw, const char* scene = "W0", int mission = 0) {
  if (draw && !fc::GlProbe::Available()) {
    state.SkipWithError("no GL context");
    return;
  }
  World world(cars, draw, scene, mission);
  if (!world.ready) {
    state.SkipWithError("the world did not load");
    return;
  }
  // Counted outside the measured frames: finding the cars walks the whole scene.
  const int before = world.Cars();
  for (auto _ : state) world.Frame();
  state.counters["cars"] = (before + world.Cars()) / 2.0;
  if (world.render) state.counters["drawCalls"] = world.render->stats().drawCalls;
}

// Exactly 0, 25 or 100 cars on the village's paths, headless.
void BM_TrafficHeadless(benchmark::State& state) {
  Measure(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_TrafficHeadless)
    ->Arg(0)
    ->Arg(25)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->UseRealTime();

// The village's own traffic round the camera, against none, headless and drawn at 1280x720.
void BM_VillageTrafficHeadless(benchmark::State& state) {
  Measure(state, -1, false);
}
void BM_NoTrafficHeadless(benchmark::State& state) {
  Measure(state, 0, false);
}
void BM_VillageTrafficDrawn(benchmark::State& state) {
  Measure(state, -1, true);
}
void BM_NoTrafficDrawn(benchmark::State& state) {
  Measure(state, 0, true);
}
// The city's own traffic round the truck at the fire station, headless and drawn, in the mission with
// the most fires and people (three rooms, three people: six fires, three civilians, three doors); and
// the city drawn without traffic.
constexpr int kCityBusiestMission = 8;
void BM_CityTrafficHeadless(benchmark::State& state) {
  Measure(state, -1, false, "WorldCity", kCityBusiestMission);
}
void BM_CityTrafficDrawn(benchmark::State& state) {
  Measure(state, -1, true, "WorldCity", kCityBusiestMission);
}
void BM_CityNoTrafficDrawn(benchmark::State& state) {
  Measure(state, 0, true, "WorldCity", kCityBusiestMission);
}
BENCHMARK(BM_CityTrafficHeadless)->Unit(benchmark::kMicrosecond)->Iterations(600)->UseRealTime();
BENCHMARK(BM_CityTrafficDrawn)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_CityNoTrafficDrawn)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_VillageTrafficHeadless)->Unit(benchmark::kMicrosecond)->Iterations(600)->UseRealTime();
BENCHMARK(BM_NoTrafficHeadless)->Unit(benchmark::kMicrosecond)->Iterations(600)->UseRealTime();
BENCHMARK(BM_VillageTrafficDrawn)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_NoTrafficDrawn)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace
