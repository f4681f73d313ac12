/*
 * Runs the drop-off trigger as a one-shot that has to be armed first. ActivatePoint raises
 * activePoint and shows the marker; a qualifying trigger entry then reports to the mission through
 * CheckAI and lowers both again. Until the next ActivatePoint call, further entries return early.
 */
#include "game/missions/ai_destination_point_script.hpp"

#include "engine/engine.hpp"
#include "engine/scene/contact.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/missions/mission_script.hpp"
#include "game/onfoot/fps_controller.hpp"

namespace game {

void AIDestinationPointScript::Reflect(fc::Reflector<AIDestinationPointScript>& r) {
  r.Field("activePoint", &AIDestinationPointScript::activePoint)
      .Op("ActivatePoint", &AIDestinationPointScript::ActivatePoint);
}

void AIDestinationPointScript::OnFirstFrame() {
  SetMarker(false);
}

void AIDestinationPointScript::ActivatePoint() {
  activePoint = true;
  SetMarker(true);
}

void AIDestinationPointScript::OnTriggerEnter(const fc::Contact& contact) {
  fc::GameObject* other =
      contact.otherCollider ? &contact.otherCollider->gameObject() : contact.otherObject.get();
  if (!activePoint || !other || !other->CompareTag("Player")) return;
  // Only a firefighter who carries someone delivers; walking through empty-handed does nothing.
  FPSController* firefighter = fc::Engine::Current()->FindObjectOfType<FPSController>();
  if (!firefighter || !firefighter->aiTake) return;
  if (MissionScript* mission = MissionScript::cMission.get()) mission->CheckAI();
  activePoint = false;
  SetMarker(false);
}

void AIDestinationPointScript::SetMarker(bool visible) {
  // Only the child is toggled, so this object and its trigger stay active while the marker is
  // hidden; without a child nothing happens.
  if (fc::Transform* marker = transform().GetChild(0)) marker->gameObject().SetActive(visible);
}

}  // namespace game
