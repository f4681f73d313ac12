/*
 * Owns its objects in one flat array, while their tree lives in the transforms and roots_ lists
 * the top objects in order. Each object keeps its own array index, so it can be released without a
 * search. Walks and lookups start from roots_ and go down through the children, so an adopted
 * object is not found until it is made a root or given a parent.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <charconv>

#include "engine/scene/game_object.hpp"

namespace fc {

Scene::Scene(Runtime& engine, std::string name) : engine_(engine), name_(std::move(name)) {
  HierarchyChanged();
}

// Objects still here when the scene goes (the engine unloads scenes properly first) are deleted children
// before parents, so that no transform points at a deleted parent meanwhile.
Scene::~Scene() {
  // With no roots left, a walk or lookup made during the deletions finds nothing.
  roots_.clear();
  HierarchyChanged();
  while (!objects_.empty()) objects_.pop_back();
  HierarchyChanged();
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  HierarchyChanged();
  return *objects_.back();
}

// Fills the gap with the last object: releasing index 1 of 4 moves the one at 3 into its place and
// corrects its index. Array order is thus not creation order.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  size_t index = object.sceneIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->sceneIndex_ = index;
  }
  objects_.pop_back();
  owned->scene_ = nullptr;
  HierarchyChanged();
  return owned;
}

// With three roots, index 1 inserts before the second; -1 or 3 appends.
void Scene::AddRoot(GameObject& object, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(&object);
  else
    roots_.insert(roots_.begin() + index, &object);
  HierarchyChanged();
}

void Scene::RemoveRoot(GameObject& object) {
  std::erase(roots_, &object);
  HierarchyChanged();
}

GameObject& Scene::CreateDormant(std::string objectName, GameObject* parent) {
  GameObject& go = Adopt(std::make_unique<GameObject>(std::move(objectName)));
  if (parent) {
    go.transform().SetParent(&parent->transform(), false);
  } else {
    AddRoot(go);
  }
  return go;
}

// Child 0 is taken each time because the call unlinks it, so the count falls to zero. The pointer
// Release returns is dropped, which deletes the object once it is out of the tree.
void Scene::DiscardDormant(GameObject& root) {
  while (root.transform().childCount() > 0) DiscardDormant(root.transform().GetChild(0)->gameObject());
  Transform& t = root.transform();
  if (Transform* parent = t.parent()) {
    std::erase(parent->children_, &t);
    t.parent_ = nullptr;
    HierarchyChanged();
  } else {
    RemoveRoot(root);
  }
  Release(root);
}

namespace {
void Visit(GameObject& go, const std::function<void(GameObject&)>& visit) {
  visit(go);
  for (Transform* child : go.transform().children()) Visit(child->gameObject(), visit);
}
}  // namespace

// Parents come before their children. The visitor must not add or remove roots, which would
// invalidate this loop.
void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  for (GameObject* root : roots_) Visit(*root, visit);
}

GameObject* Scene::FindByName(std::string_view wanted) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& go) {
    // The first match in walk order wins, though the walk still runs to its end.
    if (!found && go.name == wanted) found = &go;
  });
  return found;
}

GameObject* Scene::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->name != first) continue;
    if (slash == std::string_view::npos) return root;
    // For "dock/crane/hook", the root "dock" is asked for "crane/hook". Roots may share a name, so
    // a miss goes on to the next one.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace fc
