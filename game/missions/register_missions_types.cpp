/*
 * Enters the mission component classes in the engine's type registry, each under a string equal to
 * its class name.
 */
#include "engine/scene/type_registry.hpp"
#include "game/missions/ai_destination_point_script.hpp"
#include "game/missions/ai_script.hpp"
#include "game/missions/destination_point_script.hpp"
#include "game/missions/door_script.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/ladder_destination_point_script.hpp"
#include "game/missions/mission_brief.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/scene_marker_script.hpp"
#include "game/missions/start_mission_camera.hpp"
#include "game/missions/water_bullet_script.hpp"

namespace game {

void RegisterMissionsTypes() {
  // Taken by reference, so that the entries reach the shared instance, not a copy.
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  // The names are plain literals that the compiler does not check against the classes, so renaming
  // a class leaves its registered name unchanged.
  registry.Register<MissionScript>("MissionScript");
  registry.Register<FireScript>("FireScript");
  registry.Register<WaterBulletScript>("WaterBulletScript");
  registry.Register<DestinationPointScript>("DestinationPointScript");
  registry.Register<LadderDestinationPointScript>("LadderDestinationPointScript");
  registry.Register<AIDestinationPointScript>("AIDestinationPointScript");
  registry.Register<StartMissionCamera>("StartMissionCamera");
  registry.Register<SceneMarkerScript>("SceneMarkerScript");
  registry.Register<AIScript>("AIScript");
  registry.Register<DoorScript>("DoorScript");
  // Carries data only, with no start or frame method, yet is registered like the others.
  registry.Register<MissionBrief>("MissionBrief");
}

}  // namespace game
