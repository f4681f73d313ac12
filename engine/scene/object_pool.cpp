/*
 * Hands out inactive copies of a template before making new ones, from a list of weak references
 * per template that Spawn fills and prunes. Despawn only deactivates a copy, and being inactive is
 * what lets the next Spawn take it again.
 */
#include "engine/scene/object_pool.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/template.hpp"

namespace fc {

GameObject* ObjectPool::Spawn(const Asset<Template>& source, glm::vec3 position, glm::quat rotation) {
  if (!source) return nullptr;
  auto& list = copies_[source.get()];
  // The loop below dereferences each entry unchecked, so dead ones go first, along with copies
  // already due for destruction.
  std::erase_if(list, [](const Ref<GameObject>& r) { return !r || r->IsDestroyPending(); });
  for (Ref<GameObject>& ref : list) {
    GameObject* go = ref.get();
    if (go->activeSelf()) continue;
    go->transform().SetParent(nullptr, false);
    go->transform().SetPositionAndRotation(position, rotation);
    // Activated last, so the copy's enable steps run at the new pose.
    go->SetActive(true);
    return go;
  }
  GameObject* go = engine_.Instantiate(*source, position, rotation);
  if (go) list.emplace_back(go);
  return go;
}

void ObjectPool::Despawn(GameObject& object) {
  object.SetActive(false);
}

size_t ObjectPool::CopyCount(const Template& source) {
  auto it = copies_.find(&source);
  if (it == copies_.end()) return 0;
  std::erase_if(it->second, [](const Ref<GameObject>& r) { return !r; });
  return it->second.size();
}

}  // namespace fc
