#pragma once

#include <glm/glm.hpp>

#include "engine/physics/character_settings.hpp"
#include "engine/physics/collider.hpp"

namespace fc {

// A walking capsule moved by displacements: it climbs steps up to stepOffset, slides along walls,
// walks up slopes up to slopeLimit and knows when it stands on the ground. Triggers see it like any
// moving body. It stands upright whatever its object's rotation.
class CharacterController final : public Collider {
 public:
  static void Reflect(Reflector<CharacterController>& r);

  float radius = 0.5f;
  float height = 2.0f;
  glm::vec3 center{0.0f, 1.0f, 0.0f};
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;
  float skinWidth = 0.02f;

  // Moves by the displacement this instant and places the object where the move ended.
  CharacterMoveResult Move(glm::vec3 displacement);
  bool isGrounded() const { return grounded_; }

  void FillShape(ColliderSettings& settings) const override;
  bool IsCharacter() const override { return true; }
  CharacterSettings Wanted() const;

 private:
  friend class PhysicsSystem;
  CharacterId character_;
  CharacterSettings appliedCharacter_;
  bool grounded_ = false;
};

}  // namespace fc
