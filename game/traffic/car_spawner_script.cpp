#include "game/traffic/car_spawner_script.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/traffic/car_ai_script.hpp"
#include "game/traffic/my_wp_system.hpp"
#include "game/traffic/traffic_random.hpp"

namespace game {

void CarSpawnerScript::Reflect(fc::Reflector<CarSpawnerScript>& r) {
  r.Field("stopSpawn", &CarSpawnerScript::stopSpawn)
      .Field("myTransform", &CarSpawnerScript::myTransform)
      .Field("playerTransform", &CarSpawnerScript::playerTransform)
      .Field("carAI", &CarSpawnerScript::carAI)
      .Field("activeAI", &CarSpawnerScript::activeAI)
      .Field("carAISpawnDistance", &CarSpawnerScript::carAISpawnDistance)
      .Field("d", &CarSpawnerScript::d)
      .Op("CheckAI", &CarSpawnerScript::CheckAI)
      .Op("AAA", &CarSpawnerScript::AAA)
      .Op("StopSpawn", &CarSpawnerScript::StopSpawn);
}

void CarSpawnerScript::OnFirstFrame() {
  if (MyGameManager* world = MyGameManager::myGameManager.get()) carAISpawnDistance = world->spawnDistance;
  myTransform = &transform();
  if (fc::Camera* camera = fc::Camera::main()) playerTransform = &camera->transform();
  CheckAI();
}

void CarSpawnerScript::CheckAI() {
  if (stopSpawn) return;
  // Without a camera there is nobody to spawn for; the spawner tests rarely until one appears.
  if (!playerTransform)
    if (fc::Camera* camera = fc::Camera::main()) playerTransform = &camera->transform();
  d = playerTransform ? glm::distance(playerTransform->position(), transform().position()) : 1e6f;
  if (d > kNearDistance && d < carAISpawnDistance) {
    activeAI = AAA();
    MyGameManager* world = MyGameManager::myGameManager.get();
    if (activeAI && world && !world->carAIPrefabs.empty()) {
      const auto& prefabs = world->carAIPrefabs;
      const int k = transform().GetSiblingIndex();
      carAI = prefabs[static_cast<size_t>(TrafficRandom().Range(0, static_cast<int>(prefabs.size())))];
      fc::GameObject* go = MySpawnManager::Spawn(carAI, transform().position() + glm::vec3(0.0f, 1.0f, 0.0f),
                                                 transform().rotation());
      if (CarAIScript* car = go ? go->GetComponent<CarAIScript>() : nullptr) {
        car->cWP = k;
        fc::Transform* path = transform().parent();
        car->wp = path ? path->gameObject().GetComponent<MyWPSystem>() : nullptr;
        car->carSpawnerScript = this;
        car->Start1();
        // The car's watcher wakes the spawner again once it has removed the car.
        return;
      }
    }
  } else {
    activeAI = false;
  }
  Invoke([this] { CheckAI(); }, std::clamp(d / 250.0f, 0.25f, 10.0f));
}

bool CarSpawnerScript::AAA() {
  const glm::vec3 o = transform().position() + glm::vec3(0.0f, 3.0f, 0.0f);
  const glm::vec3 down{0.0f, -1.0f, 0.0f};
  auto carBelow = [&](glm::vec3 from, fc::RaycastHit& hit) {
    return fc::Physics::Raycast(from, down, hit, 5.0f) && hit.collider &&
           hit.collider->gameObject().CompareTag("CarAI");
  };
  fc::RaycastHit hit;
  if (carBelow(o, hit)) return false;
  // World axes, not the spawner's: forward, back, left, right.
  const glm::vec3 offsets[] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
  for (const glm::vec3& offset : offsets) {
    if (carBelow(o + offset, hit)) {
      fc::Engine::Current()->DebugLog(hit.collider->gameObject().tag);
      return false;
    }
  }
  // A car is longer than the cross of probes is wide: one whose middle is a few units up or down the
  // road would overlap the new one. Probe along the path too, every unit out to the longest car.
  for (const glm::vec3& p : PointsAlongPath()) {
    if (carBelow(p + glm::vec3(0.0f, 3.0f, 0.0f), hit)) {
      fc::Engine::Current()->DebugLog(hit.collider->gameObject().tag);
      return false;
    }
  }
  return true;
}

std::vector<glm::vec3> CarSpawnerScript::PointsAlongPath() const {
  std::vector<glm::vec3> points;
  fc::Transform* parent = transform().parent();
  MyWPSystem* path = parent ? parent->gameObject().GetComponent<MyWPSystem>() : nullptr;
  const int count = path ? path->GetWPCount() : 0;
  if (count < 2) return points;
  const int k = transform().GetSiblingIndex();
  // Both ways from the spawner's waypoint, following the path round its corners; on each point also
  // a little to either side, as a car in a curve runs off the line between the waypoints.
  for (int way : {1, -1}) {
    glm::vec3 from = transform().position();
    float walked = 0.0f;
    float next = 2.0f;
    for (int i = 1; i < count && next <= kPathClearance; ++i) {
      const glm::vec3 to = path->GetWPoint(((k + way * i) % count + count) % count);
      const float length = glm::distance(from, to);
      const glm::vec3 along = length > 1e-4f ? (to - from) / length : glm::vec3(0, 0, 1);
      const glm::vec3 side = glm::vec3(along.z, 0.0f, -along.x) * kPathSideways;
      while (next <= kPathClearance && next <= walked + length) {
        const glm::vec3 p = from + along * (next - walked);
        points.insert(points.end(), {p, p + side, p - side});
        next += 1.0f;
      }
      walked += length;
      from = to;
    }
  }
  return points;
}

void CarSpawnerScript::StopSpawn() {
  stopSpawn = true;
  CancelInvoke();
}

}  // namespace game
