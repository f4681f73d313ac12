/*
 * Sets a level up when the manager is created: it makes sure there is a mission and a vehicle,
 * then adds the player's map. What the scene already holds is kept, and only what is absent is
 * instantiated, from the lists and prefabs registered in Reflect. The choice of mission and fire
 * engine comes from MyGameSaver, and a vehicle placed by hand can write its own number back there.
 * The static helpers reach the mission list through myGameManager, so they depend on that pointer
 * being set.
 */
#include "game/core/my_game_manager.hpp"

#include <algorithm>
#include <charconv>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/start_point_script.hpp"

namespace game {

fc::Ref<MyGameManager> MyGameManager::myGameManager;
// Shared by all managers and kept when one is replaced, so it has to be set before OnCreate runs
// to affect the vehicle spawned there.
bool MyGameManager::helicopter = false;

namespace {

// The mission and the vehicle publish themselves through their registered statics
// (MissionScript.cMission, PlayerCar.playerCar). Reading them through the registry keeps the bootstrap
// independent of those folders' headers, and a static that reads as none means "not created yet".
fc::Object* RegisteredInstance(const char* typeName, const char* staticName) {
  // An unknown type, an unknown static and a value that is no object handle all end in the same
  // null. The two names must therefore match the registered strings exactly, or the object reads
  // as not created yet.
  const fc::TypeInfo* type = fc::TypeRegistry::Instance().Find(typeName);
  if (!type) return nullptr;
  const fc::StaticInfo* instance = type->FindStatic(staticName);
  if (!instance) return nullptr;
  fc::Value value = instance->get();
  const auto* handle = value.Get<fc::ObjectHandle>();
  return handle ? fc::Object::Resolve(*handle) : nullptr;
}

}  // namespace

// Skips the first eleven characters and reads the rest as a number counted from 1. A rest of "3"
// gives index 2, while "3b", a number too large for int or no rest at all gives -1. A rest of "0"
// gives -1 too, so callers need only test for a negative index.
int MyGameManager::VehicleIndexFromName(const std::string& name) {
  constexpr size_t kPrefix = 11;
  if (name.size() <= kPrefix) return -1;
  const char* first = name.data() + kPrefix;
  const char* last = name.data() + name.size();
  int number = 0;
  auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last) return -1;
  return number - 1;
}

int MyGameManager::MissionCount() {
  const MyGameManager* world = myGameManager.get();
  return world ? static_cast<int>(world->world1MissionList.size()) : 0;
}

int MyGameManager::CurrentMission() {
  const int saved = MyGameSaver::CMission();
  const int count = MissionCount();
  // A saved mission of 12 with five in the list gives 4, the last one. With no manager or an empty
  // list there is no range to hold it to, and the saved number is returned unchanged.
  return count > 0 ? std::clamp(saved, 0, count - 1) : saved;
}

void MyGameManager::OnCreate() {
  // This has to come first: CurrentMission counts the missions through this pointer, and without
  // it the saved index would reach the list below unclamped.
  myGameManager = this;
  fc::Engine& engine = *fc::Engine::Current();

  if (!RegisteredInstance("MissionScript", "cMission") && !world1MissionList.empty())
    engine.Instantiate(world1MissionList[static_cast<size_t>(CurrentMission())]);

  if (fc::Object* placed = RegisteredInstance("PlayerCar", "playerCar")) {
    // A vehicle placed in the scene by hand decides the selected fire engine by its name. A name that
    // does not end in a vehicle number leaves the saved choice alone.
    auto* car = dynamic_cast<fc::Component*>(placed);
    // In helicopter mode the saved fire engine is left alone, whatever vehicle the scene holds.
    if (!helicopter && car) {
      int index = VehicleIndexFromName(car->gameObject().name);
      if (index >= 0) MyGameSaver::SetPlayerCCar(index);
    }
  } else {
    StartPointScript::Pose start = StartPointScript::GetStartPoint();
    fc::Asset<fc::Template> vehicle;
    if (helicopter) {
      vehicle = helicopterPrefab;
    } else {
      int index = MyGameSaver::PlayerCCar();
      // The saved index is used only when it falls inside playerCarList; otherwise no entry is
      // picked.
      if (index >= 0 && index < static_cast<int>(playerCarList.size()))
        vehicle = playerCarList[static_cast<size_t>(index)];
    }
    engine.Instantiate(vehicle, start.position + glm::vec3(0.0f, 1.0f, 0.0f), start.rotation);
  }

  playerMapObj = engine.Instantiate(PlayerMap);
}

void MyGameManager::Reflect(fc::Reflector<MyGameManager>& r) {
  using M = MyGameManager;
  // Lookups go by these strings and not by the C++ identifiers, just as RegisteredInstance finds
  // the statics of other types. Renaming a member should therefore leave its string as it is.
  r.Static("myGameManager", &myGameManager)
      .Static("helicopter", &helicopter)
      .Field("PlayerMap", &M::PlayerMap)
      .Field("helicopterPrefab", &M::helicopterPrefab)
      .Field("playerCarList", &M::playerCarList)
      .Field("carWaterList", &M::carWaterList)
      .Min(0)
      .Field("fpsPlayerPrefab", &M::fpsPlayerPrefab)
      .Field("destinationPointPrefab", &M::destinationPointPrefab)
      .Field("winSound", &M::winSound)
      .Field("fSound", &M::fSound)
      .Field("coinSound", &M::coinSound)
      .Field("fireDoneSound", &M::fireDoneSound)
      .Field("doorHitSound", &M::doorHitSound)
      .Field("doorDestroySound", &M::doorDestroySound)
      .Field("gunRotationSound", &M::gunRotationSound)
      .Field("fireAdditionalSound", &M::fireAdditionalSound)
      .Field("sirenAudioClip", &M::sirenAudioClip)
      .Field("radioAudioClip", &M::radioAudioClip)
      .Field("helicopterAudioClip", &M::helicopterAudioClip)
      .Field("newsAudioClip", &M::newsAudioClip)
      .Field("carAIHornList", &M::carAIHornList)
      .Field("fpsHitSoundList", &M::fpsHitSoundList)
      .Field("gunRotationVolume", &M::gunRotationVolume)
      .Field("fireAdditionalVolume", &M::fireAdditionalVolume)
      .Field("carAIHornVolume", &M::carAIHornVolume)
      .Field("fpsHitVolume", &M::fpsHitVolume)
      .Field("sirenVolume", &M::sirenVolume)
      .Field("radioVolume", &M::radioVolume)
      .Field("helicopterVolume", &M::helicopterVolume)
      .Field("newsVolume", &M::newsVolume)
      .Field("aiSoundPrefab", &M::aiSoundPrefab)
      .Field("startMissionFireSoundPrefab", &M::startMissionFireSoundPrefab)
      .Field("spawnDistance", &M::spawnDistance)
      .Field("despawnDistance", &M::despawnDistance)
      .Field("carAISpeed", &M::carAISpeed)
      .Field("cInterval", &M::cInterval)
      .Field("carAIPrefabs", &M::carAIPrefabs)
      .Field("carAIMass", &M::carAIMass)
      .Field("carAIHitMinTime", &M::carAIHitMinTime)
      .Field("carAIHitMaxTime", &M::carAIHitMaxTime)
      .Field("carAICrushPrefab", &M::carAICrushPrefab)
      .Field("aiCrush", &M::aiCrush)
      .Field("playerMapObj", &M::playerMapObj)
      .Field("world1MissionList", &M::world1MissionList);
}

}  // namespace game
