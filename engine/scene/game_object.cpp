#include "engine/scene/game_object.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  auto transform = std::make_unique<Transform>();
  transform->owner_ = this;
  transform->hooks_ = &HooksOf<Transform>();
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

// Components go in reverse order of adding, so that the transform, which others may read in their
// destructors, goes last.
GameObject::~GameObject() {
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
  Transform* parent = transform_->parent();
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  bool now = live_ && activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Scene::HierarchyChanged();
  if (now)
    ActivateComponents();
  else
    DeactivateComponents();
  // Hooks may have re-parented or destroyed children meanwhile: walk a snapshot by handle.
  std::vector<Ref<GameObject>> children;
  for (Transform* child : transform_->children()) children.emplace_back(&child->gameObject());
  for (auto& child : children)
    if (GameObject* c = child.get(); c && c->transform_->parent() == transform_) c->UpdateActiveInHierarchy();
}

void GameObject::ActivateComponents() {
  Runtime& engine = *Runtime::Current();
  // By index: a hook may add components, which run their own steps as they are added.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
    engine.ActivateComponent(*components_[i]);
}

void GameObject::DeactivateComponents() {
  Runtime& engine = *Runtime::Current();
  for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
    Component& c = *components_[i];
    if (c.enableCalled_) engine.DisableComponent(c);
  }
  engine.routines().StopAllOf(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentHooks& hooks) {
  component->owner_ = this;
  component->hooks_ = &hooks;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  Scene::HierarchyChanged();
  if (activeInHierarchy_) Runtime::Current()->ActivateComponent(*raw);
  return raw;
}

void GameObject::MoveToScene(Scene& target) {
  if (scene_ == &target) return;
  if (scene_) {
    if (!transform_->parent()) scene_->RemoveRoot(*this);
    std::unique_ptr<GameObject> owned = scene_->Release(*this);
    target.Adopt(std::move(owned));
  } else {
    // Not owned by any scene: nothing to move (objects always belong to one once created).
    return;
  }
  if (!transform_->parent()) target.AddRoot(*this);
  for (Transform* child : transform_->children()) child->gameObject().MoveToScene(target);
}

namespace {

// Calls the first operation of that name whose parameters fit, on every enabled component.
void SendTo(const GameObject& go, std::string_view message, std::span<const Value> args) {
  auto& registry = TypeRegistry::Instance();
  for (size_t i = 0; i < go.components().size(); ++i) {
    Component* c = go.components()[i].get();
    if (!c->enabled()) continue;
    const TypeInfo* info = registry.FindFor(*c);
    if (!info) continue;
    Value ignored;
    for (const OperationInfo* op : info->FindOperations(message))
      if (op->invoke(c, args, ignored)) break;
  }
}

}  // namespace

void GameObject::SendMessage(std::string_view message, std::span<const Value> args) {
  if (activeInHierarchy_) SendTo(*this, message, args);
}

void GameObject::SendMessageUpwards(std::string_view message, std::span<const Value> args) {
  // Collect first: a receiver may re-parent or deactivate what is above it.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(&t->gameObject());
  for (auto& ref : chain)
    if (GameObject* go = ref.get(); go && go->activeInHierarchy_) SendTo(*go, message, args);
}

}  // namespace fc
