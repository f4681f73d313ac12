/*
 * Hands a character's editable fields to PhysicsSystem and forwards moves to it, keeping the
 * grounded state that each completed move reports.
 */
#include "engine/physics/character_controller.hpp"

#include "engine/physics/physics_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

void CharacterController::Reflect(Reflector<CharacterController>& r) {
  r.Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("center", &CharacterController::center)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("skinWidth", &CharacterController::skinWidth);
}

// Leaves userData at 0 for PhysicsSystem to fill with the component's key; reading the layer from
// the object each time lets a layer change be noticed.
CharacterSettings CharacterController::Wanted() const {
  CharacterSettings s;
  s.radius = radius;
  s.height = height;
  s.center = center;
  s.stepOffset = stepOffset;
  s.slopeLimit = slopeLimit;
  s.skinWidth = skinWidth;
  s.layer = gameObject().layer;
  return s;
}

void CharacterController::FillShape(ColliderSettings& s) const {
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  s.height = height;
  s.center = center;
}

CharacterMoveResult CharacterController::Move(glm::vec3 displacement) {
  PhysicsSystem* p = PhysicsSystem::Find();
  // Until the character exists in the world, a move reports nothing touched and grounded_ keeps
  // its last value.
  if (!p || !character_) return {};
  CharacterMoveResult r = p->MoveCharacter(*this, displacement);
  grounded_ = r.grounded;
  return r;
}

}  // namespace fc
