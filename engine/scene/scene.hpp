#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

class Runtime;
class GameObject;

// A set of scene objects loaded together. Owns its objects; the hierarchy between them lives in their
// transforms. The top-level objects keep their order (the hierarchy order that searches follow).
class Scene {
 public:
  Scene(Runtime& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Runtime& engine() const { return engine_; }

  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // Every object, parents before children, in hierarchy order. The callback may not create or destroy.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;
  // The first object in hierarchy order with that name, active or not.
  GameObject* FindByName(std::string_view name) const;
  // A path of names from a top-level object down ("HUD/Pause/Button"); "#N" picks the child at index N.
  GameObject* FindByPath(std::string_view path) const;

  // Creates an object that is not live yet: no step runs until the engine activates it (data loading).
  GameObject& CreateDormant(std::string name, GameObject* parent);
  // Deletes a tree that never went live (a build that failed); no step runs.
  void DiscardDormant(GameObject& root);

  // Changes whenever what a scene search can see changes, in any scene of the process: an object made
  // or removed, a component added or removed, a parent, a sibling order or an object's activity. A
  // search answer kept with this number holds while the number is the same.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Transform;

  static void HierarchyChanged() { ++hierarchyVersion_; }
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject& object);
  void AddRoot(GameObject& object, int index = -1);
  void RemoveRoot(GameObject& object);

  Runtime& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  inline static uint64_t hierarchyVersion_ = 1;
};

}  // namespace fc
