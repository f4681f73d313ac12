/*
 * Hands spawn and despawn requests to the engine's object pool, so callers need no manager
 * instance in hand. A template goes straight to the pool; a name is first looked up in the current
 * manager's spawnPrefabs and then takes the same path. Only the lookup by name needs OnCreate to
 * have run, since that sets the shared reference.
 */
#include "game/core/my_spawn_manager.hpp"

#include "engine/engine.hpp"
#include "engine/scene/object_pool.hpp"
#include "engine/scene/reflector.hpp"

namespace game {

fc::Ref<MySpawnManager> MySpawnManager::mySpawnManager;

void MySpawnManager::OnCreate() {
  // The manager created last is the one that names are looked up in.
  mySpawnManager = this;
}

fc::GameObject* MySpawnManager::Spawn(const fc::Asset<fc::Template>& prefab, glm::vec3 position) {
  // glm::quat takes w first, so this is the identity: no rotation.
  return Spawn(prefab, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

fc::GameObject* MySpawnManager::Spawn(const fc::Asset<fc::Template>& prefab, glm::vec3 position,
                                      glm::quat rotation) {
  if (!prefab) return nullptr;
  return fc::Engine::Current()->pool().Spawn(prefab, position, rotation);
}

fc::GameObject* MySpawnManager::Spawn(const std::string& name, glm::vec3 position) {
  return Spawn(name, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

fc::GameObject* MySpawnManager::Spawn(const std::string& name, glm::vec3 position, glm::quat rotation) {
  MySpawnManager* manager = mySpawnManager.get();
  if (!manager) return nullptr;
  // Empty entries are skipped, and of two templates with one name the later is never reached.
  for (const auto& prefab : manager->spawnPrefabs)
    if (prefab && prefab->root.name == name) return Spawn(prefab, position, rotation);
  return nullptr;
}

void MySpawnManager::Despawn(fc::GameObject* object) {
  if (object) fc::Engine::Current()->pool().Despawn(*object);
}

namespace {

// Scripts call the spawns by name and get a reference back.
fc::Ref<fc::GameObject> SpawnByName(std::string name, glm::vec3 position) {
  return MySpawnManager::Spawn(name, position);
}
fc::Ref<fc::GameObject> SpawnByNameRotated(std::string name, glm::vec3 position, glm::quat rotation) {
  return MySpawnManager::Spawn(name, position, rotation);
}
fc::Ref<fc::GameObject> SpawnTemplate(fc::Asset<fc::Template> prefab, glm::vec3 position) {
  return MySpawnManager::Spawn(prefab, position);
}
void DespawnObject(fc::Ref<fc::GameObject> object) {
  MySpawnManager::Despawn(object.get());
}

}  // namespace

void MySpawnManager::Reflect(fc::Reflector<MySpawnManager>& r) {
  // The three Spawn entries differ in their parameters; the overload taking a template and a
  // rotation has no entry here.
  r.Field("spawnPrefabs", &MySpawnManager::spawnPrefabs)
      .Static("mySpawnManager", &mySpawnManager)
      .StaticOp("Spawn", &SpawnByName)
      .StaticOp("Spawn", &SpawnByNameRotated)
      .StaticOp("Spawn", &SpawnTemplate)
      .StaticOp("Despawn", &DespawnObject);
}

}  // namespace game
