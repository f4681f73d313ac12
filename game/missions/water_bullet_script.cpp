#include "game/missions/water_bullet_script.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/contact.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/my_spawn_manager.hpp"

namespace game {

void WaterBulletScript::Reflect(fc::Reflector<WaterBulletScript>& r) {
  r.Field("life", &WaterBulletScript::life);
}

void WaterBulletScript::OnEnable() {
  const int thisLife = ++life;
  fc::Tween::DelayedCall(&gameObject(), kLifetime, [this, thisLife] {
    if (life == thisLife && gameObject().activeSelf()) MySpawnManager::Despawn(&gameObject());
  });
}

void WaterBulletScript::OnTriggerEnter(const fc::Contact& contact) {
  // The collider's own object: the hit volume may sit below the body that carries it.
  fc::GameObject* other =
      contact.otherCollider ? &contact.otherCollider->gameObject() : contact.otherObject.get();
  // Only fire hit volumes count; the message climbs to every FireScript above, so stacked fires all
  // take the hit.
  if (other && other->CompareTag("Fire")) other->SendMessageUpwards("SetDamage");
}

void WaterBulletScript::Throw(fc::GameObject* particle, const fc::Transform& nozzle, float force) {
  if (!particle) return;
  if (auto* body = particle->GetComponent<fc::Rigidbody>()) {
    // A pooled particle keeps the speed it had when it was put away.
    body->SetVelocity(glm::vec3(0.0f));
    body->AddForce(force * nozzle.forward());
  }
}

}  // namespace game
