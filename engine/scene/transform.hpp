#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

enum class Space { World, Self };

// Position, rotation and scale of a scene object, and its place in the hierarchy. Every object has
// exactly one, the first of its components. Coordinates: +Y up, +Z forward, +X right; Euler angles are
// degrees applied about Z, then X, then Y.
class Transform final : public Component {
 public:
  static void Reflect(Reflector<Transform>& r);

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const;
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat q);
  void SetLocalScale(glm::vec3 s);
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  // The world scale as far as it can be told without shear: the parents' scales multiplied.
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat q);
  void SetEulerAngles(glm::vec3 degrees);
  void SetPositionAndRotation(glm::vec3 p, glm::quat q);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void SetForward(glm::vec3 direction);

  void Translate(glm::vec3 offset, Space space = Space::Self);
  void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  glm::vec3 TransformDirection(glm::vec3 d) const;
  glm::vec3 InverseTransformDirection(glm::vec3 d) const;
  glm::vec3 TransformVector(glm::vec3 v) const;
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Bumped whenever this transform's world pose or scale may have changed (its own or an ancestor's),
  // so that physics and rendering copy poses only when they moved.
  uint64_t worldChangeCount() const { return worldChanges_; }

  Transform* parent() const { return parent_; }
  Transform* root();
  // Moves this transform under a new parent (nullptr for the scene's top level), at the end of its
  // children. With worldPositionStays the world pose is kept; otherwise the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  bool IsChildOf(const Transform& other) const;
  // A descendant by a path of names separated by '/' ("Panel/Button"); nullptr if there is none.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Scene;

  void MarkWorldDirty();
  void UpdateWorld() const;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldDirty_ = true;
  uint64_t worldChanges_ = 1;
};

// Euler angles in degrees, in the engine's order (Z, then X, then Y).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);

}  // namespace fc
