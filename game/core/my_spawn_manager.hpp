#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/template.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
}  // namespace fc

namespace game {

// The world's front to the object pool for short-lived objects (water particles, markers, traffic).
// A spawned copy is placed at the top level and activated; a despawned one is deactivated and kept.
class MySpawnManager : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MySpawnManager>& r);

  // Templates that can be spawned by their object name ("WaterBullet", "DPMarker", "mapTargetDP").
  std::vector<fc::Asset<fc::Template>> spawnPrefabs;

  void OnCreate();

  static fc::GameObject* Spawn(const fc::Asset<fc::Template>& prefab, glm::vec3 position);
  static fc::GameObject* Spawn(const fc::Asset<fc::Template>& prefab, glm::vec3 position, glm::quat rotation);
  // The first template of spawnPrefabs whose object name is exactly name; nullptr when none has it (or
  // the scene has no spawn manager).
  static fc::GameObject* Spawn(const std::string& name, glm::vec3 position);
  static fc::GameObject* Spawn(const std::string& name, glm::vec3 position, glm::quat rotation);
  static void Despawn(fc::GameObject* object);

 private:
  static fc::Ref<MySpawnManager> mySpawnManager;
};

}  // namespace game
