#pragma once

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/core/value.hpp"
#include "engine/engine.hpp"
#include "engine/events/event_log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_fixture.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/start_point_script.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game::test {

// A private field of a component, read the way scripts read it.
template <class T>
T FieldOf(fc::Component& component, const char* name) {
  const fc::FieldInfo* field = fc::TypeRegistry::Instance().FindFor(component)->FindField(name);
  EXPECT_NE(field, nullptr) << name;
  fc::Value value = field->get(&component);
  if constexpr (std::is_same_v<T, bool>) {
    bool b = false;
    value.ToBool(b);
    return b;
  } else {
    double d = 0;
    value.ToDouble(d);
    return static_cast<T>(d);
  }
}

// A small world built like W0: the real HUD, fire, truck and firefighter templates, a world manager with
// the village's sounds and a mission made for the test. Call StartWorld with the mission's JSON and how many
// entries the world's mission list has (each one that mission); by default a whole game's forty.
class MissionWorldTest : public GameTest {
 protected:
  void StartWorld(const std::string& missionJson, int missionCount = 40) {
    fc::Resources& res = engine.resources();
    res.AddTemplateJson("TestMission", missionJson);
    std::string missionList;
    for (int i = 0; i < missionCount; ++i) missionList += std::string(i ? ", " : "") + "\"TestMission\"";
    res.AddTemplateJson("TestWorld", R"({"name": "GameManager", "components": [
        {"type": "MySpawnManager", "spawnPrefabs": ["WaterBullet", "DPMarker", "mapTargetDP"]},
        {"type": "MyGameManager", "PlayerMap": "PlayerMap", "playerCarList": ["FireTruck1"],
         "carWaterList": [120], "fpsPlayerPrefab": "FireFighter", "destinationPointPrefab": "DestinationPoint",
         "winSound": "win", "fSound": "fail", "coinSound": "coin", "fireDoneSound": "fire_done",
         "fireAdditionalSound": "fire_flare", "fireAdditionalVolume": 0.8,
         "helicopterAudioClip": "helicopter", "helicopterVolume": 0.6, "newsAudioClip": "news",
         "newsVolume": 0.9, "startMissionFireSoundPrefab": "StartMissionFireSound",
         "doorHitSound": "door_hit", "doorDestroySound": "door_break", "aiSoundPrefab": "CivilianCough",
         "fpsHitSoundList": ["hit_1", "hit_2"], "fpsHitVolume": 0.7,
         "world1MissionList": [)" + missionList +
                                         R"(]}]})");
    // The village's ground, so that the truck stands instead of falling out of the world.
    fc::GameObject* ground = engine.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<fc::BoxCollider>()->size = {260, 1, 260};
    fc::GameObject* start = engine.CreateObject("StartPoint");
    start->transform().SetPosition({0, 0, -40});
    start->AddComponent<StartPointScript>();
    hud = engine.Instantiate(res.GetTemplate("HUD"))->GetComponent<MyGUIManager>();
    engine.Instantiate(res.GetTemplate("TestWorld"));
    mission = MissionScript::cMission.get();
    Frames(1);
  }

  FireScript& Fire(const std::string& name) {
    return *mission->gameObject().transform().Find(name)->gameObject().GetComponent<FireScript>();
  }
  static void Hit(FireScript& fire, int hits) {
    for (int i = 0; i < hits; ++i) fire.SetDamage();
  }
  std::string TextOf(const char* path) { return TextAt(hud->gameObject(), path); }
  static std::string TextAt(fc::GameObject& root, const char* path) {
    fc::Transform* t = root.transform().Find(path);
    auto* text = t ? t->gameObject().GetComponent<fc::Text>() : nullptr;
    return text ? text->text : "<missing " + std::string(path) + ">";
  }

  // Events of a kind and name recorded since `from` (an index into the log).
  int Count(const std::string& kind, const std::string& name, size_t from = 0) {
    int n = 0;
    auto& events = engine.events().events();
    for (size_t i = from; i < events.size(); ++i) n += events[i].kind == kind && events[i].name == name;
    return n;
  }
  size_t Mark() { return engine.events().events().size(); }

  MyGUIManager* hud = nullptr;
  MissionScript* mission = nullptr;
};

}  // namespace game::test
