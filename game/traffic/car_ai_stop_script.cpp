/*
 * Turns a trigger contact into a call to CarAIScript::StopCar, once the object that entered has
 * passed a tag and a component check.
 */
#include "game/traffic/car_ai_stop_script.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/contact.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "game/traffic/car_ai_script.hpp"

namespace game {

void CarAIStopScript::Reflect(fc::Reflector<CarAIStopScript>&) {}

void CarAIStopScript::OnFirstFrame() {
  if (auto* mesh = gameObject().GetComponent<fc::MeshRenderer>()) mesh->SetEnabled(false);
}

void CarAIStopScript::OnTriggerEnter(const fc::Contact& contact) {
  // The collider's own object comes first, contact.otherObject only when there is no collider; the
  // object chosen must itself carry the tag.
  fc::GameObject* other =
      contact.otherCollider ? &contact.otherCollider->gameObject() : contact.otherObject.get();
  if (!other || !other->CompareTag("CarAI")) return;
  if (auto* car = other->GetComponent<CarAIScript>()) car->StopCar();
}

}  // namespace game
