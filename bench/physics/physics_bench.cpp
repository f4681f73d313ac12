/*
 * Measures the physics world on a synthetic village: the cost of one simulation step with a crowd
 * of small bodies, and the cost of a raycast. Both benchmarks build the same ground-and-houses
 * mesh first and time only their loop. The step benchmark adds a driven vehicle and a character,
 * and lets everything move for a while before timing starts. Positions and velocities come from
 * formulas on the loop index, so each run begins from the same setup.
 */
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/physics_world.hpp"

namespace fc {
namespace {

// A village: 600 m of gently rolling ground in 2 m cells with a hundred box houses, all one mesh.
CollisionMeshId Village(PhysicsWorld& world) {
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> ix;
  constexpr int kCells = 300;
  constexpr float kCell = 2.0f;
  auto height = [](float x, float z) { return 0.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f); };
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      float px = -300.0f + x * kCell, pz = -300.0f + z * kCell;
      v.push_back({px, height(px, pz), pz});
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      std::uint32_t i = static_cast<std::uint32_t>(z * (kCells + 1) + x);
      // Two triangles per cell, with 301 vertices to a row: cell 0 gives 0, 301, 1 and 1, 301,
      // 302. This winding points both normals up.
      ix.insert(ix.end(), {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
    }
  for (int h = 0; h < 100; ++h) {
    // House 37 falls in column 7 of row 3, so it stands at x 100, z -100.
    glm::vec3 c(-250.0f + (h % 10) * 50.0f, 0.0f, -250.0f + (h / 10) * 50.0f);
    // Taken before the corners are added, because the face indices count from the house's first
    // corner.
    std::uint32_t base = static_cast<std::uint32_t>(v.size());
    // The bits of k pick the corner: bit 0 the x side, bit 1 floor or top, bit 2 the z side. So k
    // = 5 is (5, 0, 4).
    for (int k = 0; k < 8; ++k)
      v.push_back(c + glm::vec3((k & 1) ? 5.0f : -5.0f, (k & 2) ? 6.0f : 0.0f, (k & 4) ? 4.0f : -4.0f));
    const std::uint32_t faces[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    for (std::uint32_t f : faces) ix.push_back(base + f);
  }
  CollisionMeshId mesh = world.CreateMesh(v, ix);
  BodySettings b;
  BodyId ground = world.CreateBody(b);
  ColliderSettings c;
  c.kind = ShapeKind::Mesh;
  c.mesh = mesh;
  world.AddCollider(ground, c);
  return mesh;
}

void StepWithCrowd(benchmark::State& state) {
  PhysicsWorld world;
  world.SetProblemReporter({});
  Village(world);
  // The fire engine, driving.
  BodySettings tb;
  tb.type = BodyType::Dynamic;
  tb.mass = 6000.0f;
  tb.position = {0, 1.5f, -200};
  BodyId truck = world.CreateBody(tb);
  ColliderSettings box;
  box.size = {2.4f, 1.6f, 7.0f};
  box.center = {0, 0.9f, 0};
  world.AddCollider(truck, box);
  VehicleSettings vs;
  for (float z : {2.6f, -2.4f})
    for (float x : {-1.1f, 1.1f}) vs.wheels.push_back({{x, 0.3f, z}, 0.5f, 0.4f, z > 0, z < 0, z < 0});
  VehicleId car = world.CreateVehicle(truck, vs);
  VehicleControls drive;
  drive.throttle = 0.6f;
  drive.steer = 0.2f;
  world.SetVehicleControls(car, drive);
  CharacterId man = world.CreateCharacter({}, {20, 1, 20});
  // Small bodies: water drops and debris scattered over the village.
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    BodySettings b;
    b.type = BodyType::Dynamic;
    b.mass = 0.5f;
    // A 70 by 70 grid, with a new layer one unit higher after 4,900 bodies: body 4950 lands in
    // column 50 of row 0, at x 65, y 3, z -150.
    b.position = {-150.0f + (i % 70) * 4.3f, 2.0f + (i / 4900) * 1.0f, -150.0f + ((i / 70) % 70) * 4.3f};
    BodyId id = world.CreateBody(b);
    ColliderSettings s;
    s.kind = i % 2 ? ShapeKind::Sphere : ShapeKind::Box;
    s.radius = 0.2f;
    s.size = {0.3f, 0.3f, 0.3f};
    world.AddCollider(id, s);
    world.SetLinearVelocity(id, {std::sin(i * 1.3f) * 3.0f, 2.0f, std::cos(i * 0.7f) * 3.0f});
  }
  // Half a simulated second runs untimed, so the loop does not measure the first moments after the
  // bodies are created.
  for (int i = 0; i < 25; ++i) world.Step(0.02f);
  for (auto _ : state) {
    world.MoveCharacter(man, {0.05f, -0.05f, 0.03f});
    world.Step(0.02f);
    benchmark::DoNotOptimize(world.TakeEvents());
  }
  state.SetLabel(std::to_string(count) + " small bodies");
}
BENCHMARK(StepWithCrowd)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void RaycastVillage(benchmark::State& state) {
  PhysicsWorld world;
  Village(world);
  world.Step(0.02f);
  std::uint64_t hits = 0;
  int i = 0;
  for (auto _ : state) {
    // Probes as the game casts them: short forward rays from traffic cars and long downward ones.
    float x = -280.0f + static_cast<float>((i * 37) % 560), z = -280.0f + static_cast<float>((i * 91) % 560);
    // Odd probes go straight down for up to 20 units, even ones forward and slightly down for up
    // to 5. The ground stays within 0.5 of zero, so from y 3 the downward ones are long enough to
    // reach it.
    glm::vec3 dir = i % 2 ? glm::vec3(0, -1, 0)
                          : glm::normalize(glm::vec3(std::sin(i * 0.1f), -0.05f, std::cos(i * 0.1f)));
    auto hit = world.Raycast({x, 3.0f, z}, dir, i % 2 ? 20.0f : 5.0f);
    hits += hit.has_value();
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RaycastVillage);

}  // namespace
}  // namespace fc
