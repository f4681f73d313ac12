/*
 * Checks what instantiating a world template leaves in the scene and in the saved selection. The
 * fixture registers small mission, vehicle and world templates; a test then sets its inputs,
 * namely saved indexes, the static helicopter flag or objects placed by hand, and calls
 * CreateWorld after them. That order matters because the mission and vehicle are chosen during
 * instantiation, so the results are read straight afterwards without running a frame. Objects are
 * recognised by name, through Find and Count.
 */
#include "game/core/my_game_manager.hpp"

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/field_traits.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/start_point_script.hpp"
#include "game_fixture.hpp"

namespace game::test {
namespace {

// Stand-ins that publish themselves like the mission and the vehicle do, used while the real classes
// are not registered in this build.
struct StandInMission : fc::Component {
  // Refers to the instance created last, since OnCreate overwrites it without looking at the old
  // value.
  static fc::Ref<StandInMission> cMission;
  void OnCreate() { cMission = this; }
  static void Reflect(fc::Reflector<StandInMission>& r) { r.Static("cMission", &cMission); }
};
fc::Ref<StandInMission> StandInMission::cMission;

// Trucks and the helicopter share this one type name, so playerCar refers to whichever vehicle was
// created last.
struct StandInCar : fc::Component {
  static fc::Ref<StandInCar> playerCar;
  void OnCreate() { playerCar = this; }
  static void Reflect(fc::Reflector<StandInCar>& r) { r.Static("playerCar", &playerCar); }
};
fc::Ref<StandInCar> StandInCar::playerCar;

class WorldCreationTest : public GameTest {
 protected:
  WorldCreationTest() {
    auto& registry = fc::TypeRegistry::Instance();
    if (!registry.Find("MissionScript")) registry.Register<StandInMission>("MissionScript");
    if (!registry.Find("PlayerCar")) registry.Register<StandInCar>("PlayerCar");
    auto& res = engine.resources();
    // The template is called TestMission0 but its object Mission0, and Find and Count look for the
    // object's name. The position of x = 100 lets a test see that the template's pose survives.
    for (int i = 0; i < 3; ++i)
      res.AddTemplateJson("TestMission" + std::to_string(i), R"({"name": "Mission)" + std::to_string(i) +
                                                                 R"(", "transform": {"position": [100, 0, 0]},
                                 "components": [{"type": "MissionScript"}]})");
    // Truck names count from 1 while the saved selection counts from 0, so selection 1 means
    // PlayerTruck2.
    for (int i = 1; i <= 3; ++i)
      res.AddTemplateJson(
          "TestTruck" + std::to_string(i),
          R"({"name": "PlayerTruck)" + std::to_string(i) + R"(", "components": [{"type": "PlayerCar"}]})");
    res.AddTemplateJson("TestHelicopter", R"({"name": "Helicopter", "components": [{"type": "PlayerCar"}]})");
    res.AddTemplateJson("TestPlayerMap", R"({"name": "PlayerMapMarker"})");
    // The lists refer to templates by name, and their order gives the indexes. With three missions
    // the last valid index is 2.
    res.AddTemplateJson("TestWorld", R"({"name": "GameManager", "components": [{"type": "MyGameManager",
        "PlayerMap": "TestPlayerMap", "helicopterPrefab": "TestHelicopter",
        "playerCarList": ["TestTruck1", "TestTruck2", "TestTruck3"], "carWaterList": [100, 120, 150],
        "world1MissionList": ["TestMission0", "TestMission1", "TestMission2"]}]})");
  }

  // Yaw is in degrees; 90 turns the forward direction to +X.
  void PlaceStartPoint(glm::vec3 position, float yaw) {
    fc::GameObject* start = engine.CreateObject("StartPoint");
    start->transform().SetPosition(position);
    start->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    start->AddComponent<StartPointScript>();
  }
  // A vehicle put into the scene by hand, before the world manager exists.
  void PlaceVehicle(const std::string& name) {
    fc::GameObject* car = engine.CreateObject(name);
    fc::TypeRegistry::Instance().Find("PlayerCar")->addTo(*car);
  }
  MyGameManager* CreateWorld() {
    fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate("TestWorld"));
    return go ? go->GetComponent<MyGameManager>() : nullptr;
  }
  // Each match adds 1, as the comparison converts to 0 or 1. Counting shows duplicates, which Find
  // would hide.
  int Count(const std::string& name) {
    int n = 0;
    engine.ForEachObject([&](fc::GameObject& go) { n += go.name == name; });
    return n;
  }
};

TEST_F(WorldCreationTest, TheSavedMissionIndexPicksTheMissionClamped) {
  struct Case {
    int saved;
    const char* created;
  };
  // Indexes 3 and 99 lie past the end and come down to 2; -4 comes up to 0.
  for (Case c : {Case{0, "Mission0"}, Case{1, "Mission1"}, Case{2, "Mission2"}, Case{3, "Mission2"},
                 Case{99, "Mission2"}, Case{-4, "Mission0"}}) {
    // Each round needs an empty scene, or the mission of the round before would still stand there
    // and be taken as one placed by hand.
    engine.NewEmptyScene("World");
    MyGameSaver::SetCMission(c.saved);
    CreateWorld();
    fc::GameObject* mission = engine.Find(c.created);
    ASSERT_NE(mission, nullptr) << c.saved;
    // At the pose stored in the template.
    EXPECT_EQ(mission->transform().position(), glm::vec3(100, 0, 0));
    // A sum of 1 rules out a second mission beside the expected one.
    EXPECT_EQ(Count("Mission0") + Count("Mission1") + Count("Mission2"), 1) << c.saved;
    // The saved index itself is left as it was.
    EXPECT_EQ(MyGameSaver::CMission(), c.saved);
  }
}

TEST_F(WorldCreationTest, AMissionPlacedByHandIsUsed) {
  fc::GameObject* placed = engine.CreateObject("HandMission");
  fc::TypeRegistry::Instance().Find("MissionScript")->addTo(*placed);
  CreateWorld();
  // The preference store is empty, so the saved index reads 0 and Mission0 is the one that would
  // have been created.
  EXPECT_EQ(Count("Mission0"), 0);
}

TEST_F(WorldCreationTest, TheVehicleStandsOneUnitAboveTheStartPointFacingItsWay) {
  PlaceStartPoint({10, 2, -5}, 90.0f);
  MyGameSaver::SetPlayerCCar(1);
  MyGameManager* manager = CreateWorld();
  ASSERT_NE(manager, nullptr);
  fc::GameObject* car = engine.Find("PlayerTruck2");
  ASSERT_NE(car, nullptr);
  // The start point's height of 2 plus one unit gives 3. The tolerance absorbs rounding from the
  // rotation.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(car->transform().position(), glm::vec3(10, 3, -5), 1e-5f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(car->transform().forward(), glm::vec3(1, 0, 0), 1e-5f)));
  EXPECT_EQ(Count("PlayerTruck1") + Count("PlayerTruck3") + Count("Helicopter"), 0);
}

TEST_F(WorldCreationTest, TheHelicopterFlagWinsOverTheSelectedVehicle) {
  PlaceStartPoint({0, 0, 0}, 0.0f);
  MyGameManager::helicopter = true;
  // 7 is beyond the three trucks, so finding it unchanged at the end shows that flying neither
  // clamps nor rewrites the selection.
  MyGameSaver::SetPlayerCCar(7);
  CreateWorld();
  EXPECT_EQ(Count("Helicopter"), 1);
  EXPECT_EQ(Count("PlayerTruck1") + Count("PlayerTruck2") + Count("PlayerTruck3"), 0);
  EXPECT_EQ(MyGameSaver::PlayerCCar(), 7);
}

TEST_F(WorldCreationTest, AHandPlacedFireEngineSetsTheSelectionFromItsName) {
  // The vehicle has to stand in the scene before CreateWorld. Its name ends in 3, which becomes
  // index 2 and replaces the stored 0.
  PlaceVehicle("PlayerTruck3");
  MyGameSaver::SetPlayerCCar(0);
  CreateWorld();
  EXPECT_EQ(MyGameSaver::PlayerCCar(), 2);
  EXPECT_EQ(Count("PlayerTruck1"), 0);
  EXPECT_EQ(Count("PlayerTruck3"), 1);
}

TEST_F(WorldCreationTest, AHandPlacedVehicleLeavesTheSelectionWhenFlyingOrUnnumbered) {
  PlaceVehicle("PlayerTruck3");
  MyGameManager::helicopter = true;
  // Without the flag the name PlayerTruck3 would have stored 2 here.
  MyGameSaver::SetPlayerCCar(4);
  CreateWorld();
  EXPECT_EQ(MyGameSaver::PlayerCCar(), 4);

  // A new scene does not clear the preferences, so the 4 from above is still the value to be kept.
  engine.NewEmptyScene("World");
  MyGameManager::helicopter = false;
  PlaceVehicle("PlayerTruckRed");
  CreateWorld();
  EXPECT_EQ(MyGameSaver::PlayerCCar(), 4);
}

TEST_F(WorldCreationTest, TheNumberAfterElevenCharactersCountsFromOne) {
  struct Case {
    const char* name;
    int index;
  };
  // PlayerTruck and FireEngine_ both have eleven characters, so FireEngine_12 gives 12 - 1 = 11.
  // Nothing after the prefix, a letter anywhere in the rest, or a name shorter than the prefix
  // gives -1.
  for (Case c :
       {Case{"PlayerTruck1", 0}, Case{"PlayerTruck3", 2}, Case{"FireEngine_12", 11}, Case{"PlayerTruck", -1},
        Case{"PlayerTruckX", -1}, Case{"PlayerTruck3b", -1}, Case{"Truck3", -1}}) {
    EXPECT_EQ(MyGameManager::VehicleIndexFromName(c.name), c.index) << c.name;
  }
}

TEST_F(WorldCreationTest, TheMapMarkerAndTheInstanceAreSetForOthersFirstFrame) {
  MyGameManager* manager = CreateWorld();
  ASSERT_NE(manager, nullptr);
  // No frame has run yet, so other objects can rely on the instance and the marker from their
  // first frame on.
  EXPECT_EQ(MyGameManager::myGameManager.get(), manager);
  ASSERT_TRUE(manager->playerMapObj);
  EXPECT_EQ(manager->playerMapObj->name, "PlayerMapMarker");
}

TEST_F(WorldCreationTest, DefaultsOfTheWorldConfiguration) {
  // Built directly rather than from a template, so no template data can cover the defaults.
  MyGameManager m;
  EXPECT_EQ(m.spawnDistance, 50.0f);
  EXPECT_EQ(m.despawnDistance, 65.0f);
  EXPECT_EQ(m.carAISpeed, 7.0f);
  EXPECT_EQ(m.cInterval, 4);
  EXPECT_EQ(m.carAIMass, 100.0f);
  EXPECT_EQ(m.carAIHitMinTime, 10.0f);
  EXPECT_EQ(m.carAIHitMaxTime, 20.0f);
  EXPECT_FALSE(m.aiCrush);
}

TEST_F(WorldCreationTest, TheHelicopterFlagOutlivesASceneLoad) {
  // The flag is static and carries over to the next scene; the fixture's constructor sets it back
  // to false for the next test.
  MyGameManager::helicopter = true;
  engine.NewEmptyScene("Other");
  EXPECT_TRUE(MyGameManager::helicopter);
}

}  // namespace
}  // namespace game::test
