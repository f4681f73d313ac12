/*
 * Ends the drive phase of a mission when the truck reaches the site. The first frame stores the
 * site position, spawns both markers and arms the point; later frames toggle the map marker by
 * distance. The trigger entry stops traffic spawning, picks the next phase from the mission's
 * data, removes the markers and disarms the point, which also ends the distance updates.
 */
#include "game/missions/destination_point_script.hpp"

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/contact.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"
#include "game/traffic/car_spawner_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

void DestinationPointScript::Reflect(fc::Reflector<DestinationPointScript>& r) {
  r.Field("activePoint", &DestinationPointScript::activePoint)
      .Field("mapTargetDP", &DestinationPointScript::mapTargetDP)
      .Field("dpMarker", &DestinationPointScript::dpMarker)
      .Field("playerTransform", &DestinationPointScript::playerTransform)
      .Field("dpPosition", &DestinationPointScript::dpPosition)
      .Field("distance", &DestinationPointScript::distance)
      .Field("showMarker", &DestinationPointScript::showMarker);
}

void DestinationPointScript::OnFirstFrame() {
  playerTransform = PlayerCar::playerCarGo;
  // Read once: the distance test and both markers use this copy, so moving the object later has no
  // effect on them.
  dpPosition = transform().position();
  // The helicopter arrives from above: a tall column instead of a box at the kerb.
  const bool helicopter = MyGameManager::helicopter;
  const float markerHeight = helicopter ? 15.0f : 5.75f;
  if (auto* box = gameObject().GetComponent<fc::BoxCollider>())
    box->size = helicopter ? glm::vec3(3, 50, 3) : glm::vec3(1, 5, 1);
  mapTargetDP = MySpawnManager::Spawn("mapTargetDP", dpPosition - glm::vec3(0, 10, 0));
  dpMarker = MySpawnManager::Spawn("DPMarker", dpPosition + glm::vec3(0, markerHeight, 0));
  activePoint = true;
}

void DestinationPointScript::OnFrame() {
  if (!activePoint || !playerTransform) return;
  distance = glm::distance(playerTransform->transform().position(), dpPosition);
  // The limit is inclusive: a distance of 75 wants the marker, 75.1 does not. SetActive is called
  // only when this answer changes.
  const bool wanted = distance <= kMarkerDistance;
  // The spawned marker starts visible while showMarker starts false: it stays up until the vehicle
  // first comes near.
  if (wanted == showMarker) return;
  if (mapTargetDP) mapTargetDP->SetActive(wanted);
  showMarker = wanted;
}

void DestinationPointScript::OnTriggerEnter(const fc::Contact& contact) {
  fc::GameObject* other =
      contact.otherCollider ? &contact.otherCollider->gameObject() : contact.otherObject.get();
  if (!activePoint || !other || !other->CompareTag("TruckBody")) return;
  // No new traffic at the site; the cars already on the road keep driving.
  for (CarSpawnerScript* spawner : fc::Engine::Current()->FindObjectsOfType<CarSpawnerScript>()) {
    spawner->stopSpawn = true;
    spawner->CancelInvoke();
  }
  MissionScript* mission = MissionScript::cMission.get();
  PlayerCar* car = PlayerCar::playerCar.get();
  if (mission) {
    // Ladder points take precedence: a mission that has them goes to the ladder even when
    // fpsMissionOnly is set. Without a mission no phase starts, but the steps after this block
    // still run.
    if (!mission->ladderPointList.empty()) {
      if (car) car->SetLadder();
    } else if (mission->fpsMissionOnly) {
      if (car) car->StopCar();
      mission->CheckFire();
    } else {
      mission->StartCarMission();
      if (car) car->SetWaterGun();
    }
  }
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->SetSpeed(false);
  if (mapTargetDP) MySpawnManager::Despawn(mapTargetDP.get());
  if (dpMarker) MySpawnManager::Despawn(dpMarker.get());
  // Another collider of the vehicle entering later stops at the activePoint test, so the phase is
  // not started twice.
  activePoint = false;
}

}  // namespace game
