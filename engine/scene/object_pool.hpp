#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/asset.hpp"
#include "engine/scene/object.hpp"

namespace fc {

class Runtime;
class GameObject;
class Template;

// Reuses copies of templates for short-lived objects (water particles, markers, traffic). A despawned
// copy is deactivated and kept; spawning takes an inactive copy or makes a new one. Every spawn runs the
// copy's enable steps; its first-frame steps run once in its life.
class ObjectPool {
 public:
  explicit ObjectPool(Runtime& engine) : engine_(engine) {}

  // The copy is placed at the top level at that pose and activated.
  GameObject* Spawn(const Asset<Template>& source, glm::vec3 position,
                    glm::quat rotation = glm::quat(1, 0, 0, 0));
  void Despawn(GameObject& object);
  // Copies made so far for a template, live ones only (copies die with their scene).
  size_t CopyCount(const Template& source);

 private:
  Runtime& engine_;
  std::map<const Template*, std::vector<Ref<GameObject>>> copies_;
};

}  // namespace fc
