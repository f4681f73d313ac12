/*
 * Keeps the local position, rotation and scale as the source and derives the world matrix and
 * rotation from them on demand. Local setters end in MarkWorldDirty, which flags the whole
 * subtree; the next read goes through UpdateWorld, which brings the ancestors up to date first.
 * World setters convert their input into the parent's space and pass it to the local setters, so
 * they never write the cached world values. SetParent and SetSiblingIndex edit the parent's child
 * list, or the scene's root list when there is no parent.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/scene.hpp"

namespace fc {

namespace {

// fmod keeps the sign of its input, so negative angles need the extra turn: -90 becomes 270, while
// 725 becomes 5.
float NormalizeDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Rounding can leave 360 - tiny; it reads better as 0.
  if (d >= 359.9999f) d = 0.0f;
  return d;
}

}  // namespace

// The rightmost factor acts first. The order must match the one EulerFromQuat takes apart.
glm::quat QuatFromEuler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(glm::quat q) {
  // The rotation is Ry * Rx * Rz; read the angles back from its matrix (glm is column-major: m[col][row]).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // For Ry * Rx * Rz this element is -sin(x). Rounding can push it just past 1, where asin would
  // give NaN, hence the clamp.
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Away from the poles cos(x) is positive and cancels out in both atan2 calls. asin keeps X
  // within -90 to 90, so (100, 0, 0) reads back as (80, 180, 180): the same rotation in other
  // numbers.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {NormalizeDegrees(d.x), NormalizeDegrees(d.y), NormalizeDegrees(d.z)};
}

// Values written by name go through the setters, so they mark the world pose dirty like any other
// change.
void Transform::Reflect(Reflector<Transform>& r) {
  r.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
}

glm::vec3 Transform::localEulerAngles() const {
  return EulerFromQuat(localRotation_);
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(glm::quat q) {
  // UpdateWorld uses this quaternion as it is, so unit length is restored here; otherwise error
  // would build up over repeated Rotate calls.
  localRotation_ = glm::normalize(q);
  MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(QuatFromEuler(degrees));
}

// Visits every descendant on each call, so a setter costs more the larger the subtree below it.
void Transform::MarkWorldDirty() {
  ++worldChanges_;
  if (worldDirty_) {
    // Already dirty: children were marked then; their counters still need the bump for watchers.
    for (Transform* child : children_) child->MarkWorldDirty();
    return;
  }
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  // Scale acts first, then rotation, then translation: without rotation, point (1, 0, 0) at scale
  // 2 and position (5, 0, 0) lands at (7, 0, 0).
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    // Asking the parent for its matrix refreshes it first, and so on up to the root.
    world_ = parent_->localToWorldMatrix() * local;
    // Rotation is tracked apart from the matrix, whose axes also carry scale and possibly shear.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
  return EulerFromQuat(rotation());
}

// Not cached: it climbs to the root each time and ignores the rotations between levels. Scale (1,
// 3, 1) under a parent of (2, 2, 2) gives (2, 6, 2).
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

// Undoes the parent's matrix: under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0,
// 0) becomes local (2, 0, 0).
void Transform::SetPosition(glm::vec3 p) {
  SetLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f)) : p);
}

// The world rotation is parent * local, so the parent's inverse has to go on the left.
void Transform::SetRotation(glm::quat q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(QuatFromEuler(degrees));
}

// The order of the two calls does not matter, as each conversion depends on the parent alone.
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetForward(glm::vec3 direction) {
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

void Transform::Translate(glm::vec3 offset, Space space) {
  // A Self offset is turned but not scaled, so its length is in world units even under a scaled
  // parent.
  SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
  glm::quat delta = QuatFromEuler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  if (glm::length(axis) < 1e-6f) return;
  glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the pivot: (1, 0, 0) turned 90 degrees about +Y around the origin ends
  // at (0, 0, -1). SetPosition leaves the rotation alone, so the next line still starts from the
  // old one.
  SetPosition(point + delta * (position() - point));
  SetRotation(delta * rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 direction = target - position();
  if (glm::length(direction) < 1e-6f) return;
  direction = glm::normalize(direction);
  // Straight up or down the up vector is ambiguous; any perpendicular up will do.
  if (std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f) worldUp = glm::vec3(0, 0, 1);
  // +Z is forward: the left-handed look rotation maps +Z onto the direction.
  SetRotation(glm::quatLookAtLH(direction, worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

// Applies rotation only, so the length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
  return rotation() * d;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const {
  return glm::inverse(rotation()) * d;
}

// A w of 0 drops the translation but, unlike TransformDirection, keeps the scale.
glm::vec3 Transform::TransformVector(glm::vec3 v) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// A root is looked up in its scene's list; with neither parent nor scene the index is 0.
int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = nullptr;
  if (parent_) {
    siblings = &parent_->children_;
  } else if (Scene* scene = gameObject().scene()) {
    auto& roots = scene->roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  if (!siblings) return 0;
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& siblings = parent_->children_;
    // Erasing first makes the index count among the others: moving A to 2 in A, B, C clamps
    // against two entries and gives B, C, A.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Scene::HierarchyChanged();
  } else if (Scene* scene = gameObject().scene()) {
    scene->RemoveRoot(gameObject());
    index = std::clamp(index, 0, static_cast<int>(scene->roots().size()));
    scene->AddRoot(gameObject(), index);
  }
}

void Transform::SetAsLastSibling() {
  // SetSiblingIndex clamps this to the end of the list.
  SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself, which SetParent relies on to refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Each part is matched against direct children only, the first in sibling order winning. "#1"
// picks the second child by index. An empty path returns this transform, and a trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    if (part.size() > 1 && part[0] == '#') {
      int index = -1;
      // If no number can be read, index stays -1 and GetChild returns nullptr.
      std::from_chars(part.data() + 1, part.data() + part.size(), index);
      next = current->GetChild(index);
    } else {
      for (Transform* child : current->children_)
        if (child->gameObject().name == part) {
          next = child;
          break;
        }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A transform cannot become its own ancestor.
  if (newParent && newParent->IsChildOf(*this)) return;
  // The world pose must be read before the links change, since it depends on the old parent.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();

  GameObject& self = gameObject();
  if (parent_) {
    std::erase(parent_->children_, this);
    Scene::HierarchyChanged();
  } else if (self.scene()) {
    self.scene()->RemoveRoot(self);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    Scene::HierarchyChanged();
    Scene* target = parent_->gameObject().scene();
    if (target && target != self.scene()) self.MoveToScene(*target);
  } else if (self.scene()) {
    self.scene()->AddRoot(self);
  }

  // parent_ is already the new one, so these setters convert into its space.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Divides per axis: world scale 6 under a parent of 2 gives local 3. A zero parent axis cannot
    // be divided by, so the world value is taken.
    SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  // Without worldPositionStays no setter has run, yet the new parent changes the world pose of the
  // whole subtree.
  MarkWorldDirty();
  self.UpdateActiveInHierarchy();
}

// Each SetParent call removes the child from children_, which ends the loop. An index or iterator
// walk would break on that.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace fc
