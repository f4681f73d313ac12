#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/component_cast.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fc {

class Scene;

// A scene object: a name, a tag, a layer, an active flag and the components that give it behaviour.
// Owned by its scene; owns its components. Activation takes effect inside SetActive; destruction is
// carried out at the end of the frame (Runtime::Destroy).
class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  std::string DisplayName() const override { return name; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the enable or disable steps of every affected component before it returns.
  void SetActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  // True once Destroy was asked for it (or an ancestor); it is still there until the frame ends.
  bool IsDestroyPending() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first; inactive objects only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // Adds a component made elsewhere (data loading); runs its create and enable steps if this is active.
  Component* AddComponent(std::unique_ptr<Component> component, const ComponentHooks& hooks);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation of that name on every component of this object and its ancestors that has one
  // taking these arguments. Inactive objects and disabled components are skipped.
  void SendMessageUpwards(std::string_view message, std::span<const Value> args = {});
  // The same on this object alone.
  void SendMessage(std::string_view message, std::span<const Value> args = {});

 private:
  friend class Scene;
  friend class Runtime;
  friend class Transform;

  void UpdateActiveInHierarchy();
  // Moves this object and its children into another scene's ownership (re-parenting across scenes,
  // keeping an object through scene loads).
  void MoveToScene(Scene& target);
  void ActivateComponents();
  void DeactivateComponents();

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  size_t sceneIndex_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  // False while data loading builds the object, so that no step runs before its fields are set.
  bool live_ = false;
};

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  for (auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) result.push_back(t);
  return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  if (!includeInactive && !activeInHierarchy_) return result;
  for (T* t : GetComponents<T>()) result.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) result.push_back(t);
  return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  AddComponent(std::move(component), HooksOf<T>());
  return raw;
}

}  // namespace fc
