/*
 * Counts axe hits down to the break, where the door is removed and flying pieces may take its
 * place. The sounds and the pieces are both optional; the door goes either way.
 */
#include "game/missions/door_script.hpp"

#include "engine/core/random.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/missions/sounds.hpp"

namespace game {

void DoorScript::Reflect(fc::Reflector<DoorScript>& r) {
  r.Field("doorHealth", &DoorScript::doorHealth)
      .Field("piecesPrefab", &DoorScript::piecesPrefab)
      .Field("piecesLife", &DoorScript::piecesLife)
      .Field("piecesSpeed", &DoorScript::piecesSpeed)
      .Op("GetDamage", &DoorScript::GetDamage);
}

// With the default health of 3, two hits knock and leave 2 and then 1; the third breaks the door
// and leaves 0. A further call returns at once, so the pieces are not created twice.
void DoorScript::GetDamage() {
  if (doorHealth <= 0) return;
  const bool last = doorHealth <= 1;
  doorHealth -= 1;
  MyGameManager* world = MyGameManager::myGameManager.get();
  if (!last) {
    if (world) PlaySoundOnce(world->doorHitSound);
    return;
  }
  if (world) PlaySoundOnce(world->doorDestroySound);
  fc::Engine& engine = *fc::Engine::Current();
  if (piecesPrefab) {
    const fc::Transform& t = transform();
    if (fc::GameObject* pieces = engine.Instantiate(piecesPrefab, t.position(), t.rotation())) {
      // The blow drives the pieces into the room, each a little differently.
      fc::Random& random = engine.random();
      for (fc::Rigidbody* piece : pieces->GetComponentsInChildren<fc::Rigidbody>()) {
        // These offsets are along the world axes, not the door's own; the vertical one is never
        // negative, so it adds no downward push.
        const glm::vec3 spread(random.Range(-0.6f, 0.6f), random.Range(0.0f, 0.8f),
                               random.Range(-0.3f, 0.3f));
        piece->SetVelocity(t.forward() * piecesSpeed + spread);
      }
      engine.Destroy(pieces, piecesLife);
    }
  }
  // Comes last because t above refers to this door's own transform.
  engine.Destroy(&gameObject());
}

}  // namespace game
