// Destination, ladder and drop-off points, the intro's orbit and the marker spin, in a small world
// built like the village.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/value.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/contact.hpp"
#include "engine/scene/field_traits.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/missions/ai_destination_point_script.hpp"
#include "game/missions/destination_point_script.hpp"
#include "game/missions/ladder_destination_point_script.hpp"
#include "game/missions/scene_marker_script.hpp"
#include "game/missions/start_mission_camera.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/traffic/car_spawner_script.hpp"
#include "game/vehicles/gun_script.hpp"
#include "mission_fixture.hpp"

namespace game::test {
namespace {

// One vehicle fire at the site (0, 0, 20); `extra` adds mission fields and `children` more objects.
std::string Mission(const std::string& extra = "", const std::string& children = "") {
  // `extra` lands inside the MissionScript object and `children` inside the child array, each
  // after an existing entry, so a non-empty argument must begin with a comma. Car1 has health 1.
  return R"({"name": "Site", "transform": {"position": [0, 0, 20]},
    "components": [{"type": "MissionScript", "carFireList": ["Car1"])" +
         extra + R"(}],
    "children": [{"template": "Fire", "name": "Car1", "transform": {"position": [0, 0, 10]},
                  "overrides": {"FireScript": {"health": 1}}})" +
         children + "]}";
}

// Begin builds the world and starts the mission in one go. Tests that must move the truck in
// between call StartWorld and StartMission separately; until StartMission has run, `point` and
// `truck` stay null.
class SitePointsTest : public MissionWorldTest {
 protected:
  void Begin(const std::string& missionJson) {
    StartWorld(missionJson);
    StartMission();
  }
  void StartMission() {
    mission->StartMission();
    // Lets the destination point that StartMission creates run its first frames before a test
    // looks at its markers.
    Frames(2);
    point = engine.FindObjectOfType<DestinationPointScript>();
    ASSERT_NE(point, nullptr);
    truck = PlayerCar::playerCarGo.get();
    ASSERT_NE(truck, nullptr);
  }

  // A collider of that tag entering the point's trigger volume.
  void Enter(fc::Component& target, const char* tag) {
    // Makes a new visitor for each call and hands the contact straight to the script, so no
    // physics step is needed and leaving the volume is not simulated. The casts let one helper
    // serve both kinds of point; a component of another type gets nothing.
    fc::GameObject* body = engine.CreateObject("Visitor");
    body->tag = tag;
    fc::Contact contact;
    contact.otherObject = body;
    contact.otherCollider = body->AddComponent<fc::BoxCollider>();
    if (auto* dp = dynamic_cast<DestinationPointScript*>(&target)) dp->OnTriggerEnter(contact);
    if (auto* ai = dynamic_cast<AIDestinationPointScript*>(&target)) ai->OnTriggerEnter(contact);
  }

  DestinationPointScript* point = nullptr;
  fc::GameObject* truck = nullptr;
};

TEST_F(SitePointsTest, TheTruckArrivesOnceAndStopsTheTraffic) {
  fc::GameObject* spawnerObject = engine.CreateObject("Spawner");
  auto* spawner = spawnerObject->AddComponent<CarSpawnerScript>();
  int spawned = 0;
  // Stands in for the spawner's own timer. It would first fire after one second, and the arrival
  // must cancel it before then.
  spawner->InvokeRepeating([&] { ++spawned; }, 1.0f, 1.0f);
  Begin(Mission());
  fc::GameObject* dpMarker = engine.Find("DPMarker");
  fc::GameObject* mapMarker = engine.Find("mapTargetDP");
  ASSERT_NE(dpMarker, nullptr);
  ASSERT_NE(mapMarker, nullptr);
  // The site lies at height 0, so these are the markers' own offsets: one above the ground and one
  // far below it.
  EXPECT_NEAR(dpMarker->transform().position().y, 5.75f, 1e-4f);
  EXPECT_NEAR(mapMarker->transform().position().y, -10.0f, 1e-4f);

  // Traffic and the firefighter do not count.
  Enter(*point, "CarAI");
  Enter(*point, "Player");
  EXPECT_TRUE(FieldOf<bool>(*point, "activePoint"));
  EXPECT_FALSE(spawner->stopSpawn);

  Enter(*point, "TruckBody");
  EXPECT_FALSE(FieldOf<bool>(*point, "activePoint"));
  EXPECT_TRUE(spawner->stopSpawn);
  EXPECT_FALSE(spawner->IsInvoking());
  EXPECT_FALSE(dpMarker->activeSelf());
  EXPECT_FALSE(mapMarker->activeSelf());
  EXPECT_TRUE(point->gameObject().activeSelf()) << "the point stays, inert";
  // The arrival switches the controls with a short delay, so the cannon is looked for only after
  // it.
  Seconds(0.3);
  EXPECT_TRUE(hud->gunControllerList[0]->activeSelf()) << "no ladder points: the water cannon";
  EXPECT_FALSE(hud->textSpeed->gameObject().transform().parent()->gameObject().activeSelf());

  // Leaving and driving in again changes nothing.
  const size_t second = Mark();
  Enter(*point, "TruckBody");
  // With the timer still running, these two seconds would have raised `spawned`; 0 shows that it
  // was cancelled.
  Seconds(2.0);
  EXPECT_EQ(spawned, 0);
  EXPECT_EQ(Count("sound", "fire_done", second), 0);
}

TEST_F(SitePointsTest, TheTriggerAndTheSiteMarkerFitTheVehicle) {
  // The mission is not started, so the points made in the loop are the only ones.
  StartWorld(Mission());
  struct Case {
    bool helicopter;
    glm::vec3 size;
    float markerHeight;
  } cases[] = {{false, {1, 5, 1}, 5.75f}, {true, {3, 50, 3}, 15.0f}};
  for (const Case& c : cases) {
    // Must be set before the point is created, because the point fits its trigger and marker to
    // the vehicle as it starts.
    MyGameManager::helicopter = c.helicopter;
    // Placed at height 1 to show that the marker is offset from the point: 1 + 5.75 for the truck
    // and 1 + 15 for the helicopter.
    fc::GameObject* dp = engine.Instantiate(engine.resources().GetTemplate("DestinationPoint"),
                                            glm::vec3(5, 1, 5), glm::quat(1, 0, 0, 0));
    Frames(1);
    auto* script = dp->GetComponent<DestinationPointScript>();
    EXPECT_EQ(dp->GetComponent<fc::BoxCollider>()->size, c.size) << "helicopter " << c.helicopter;
    // FieldOf reads only flags and numbers, so this object reference is converted through its
    // field traits.
    fc::Ref<fc::GameObject> marker;
    fc::FieldTraits<fc::Ref<fc::GameObject>>::FromValue(
        marker, fc::TypeRegistry::Instance().FindFor(*script)->FindField("dpMarker")->get(script));
    ASSERT_TRUE(marker);
    EXPECT_NEAR(marker->transform().position().y, 1.0f + c.markerHeight, 1e-4f);
    // Removes the point and lets a frame pass, so that the next row starts without it.
    engine.Destroy(dp);
    Frames(1);
  }
  // The flag is static and outlives the test, so it has to be put back for the tests that follow.
  MyGameManager::helicopter = false;
}

TEST_F(SitePointsTest, TheMapMarkerStaysUntilTheTruckComesNearThenGoesBeyondSeventyFive) {
  StartWorld(Mission());
  // 80 units from the site when the point appears.
  PlayerCar::playerCarGo->transform().SetPosition(glm::vec3(0, 0, -60));
  // Started only after the truck has been moved, so that the point first sees it 80 units away.
  StartMission();
  fc::GameObject* mapMarker = engine.Find("mapTargetDP");
  ASSERT_NE(mapMarker, nullptr);
  // The order of the steps matters. At 80 the marker still shows, because the truck has not been
  // near yet; 75 counts as near, and from then on 76 hides the marker and 74 brings it back.
  struct Step {
    float distance;
    bool visible;
  } steps[] = {{80, true}, {75, true}, {76, false}, {100, false}, {74, true}};
  for (const Step& s : steps) {
    // The site is at z 20, so a distance of 76 puts the truck at z -56.
    truck->transform().SetPosition(glm::vec3(0, 0, 20 - s.distance));
    Frames(1);
    // The tolerance leaves room for the truck to shift a little during the frame.
    EXPECT_NEAR(FieldOf<float>(*point, "distance"), s.distance, 0.05f);
    EXPECT_EQ(mapMarker->activeSelf(), s.visible) << "at " << s.distance;
  }
}

TEST_F(SitePointsTest, ArrivalChoosesLadderOrOnFoot) {
  // The listed ladder point makes the arrival open the ladder phase before the cannon.
  Begin(Mission(R"(, "ladderPointList": ["Window"])",
                R"(, {"name": "Window", "tag": "LadderDP", "transform": {"position": [0, 8, 4]},
                     "components": [{"type": "LadderDestinationPointScript"},
                                    {"type": "BoxCollider", "size": [1, 1, 1]},
                                    {"type": "MeshRenderer", "mesh": "Cube"}]})"));
  Enter(*point, "TruckBody");
  Seconds(0.3);
  GunScript* gun = engine.FindObjectOfType<GunScript>(true);
  ASSERT_NE(gun, nullptr);
  EXPECT_TRUE(hud->transform().Find("panelMain/ctrlLadder")->gameObject().activeSelf());
  EXPECT_FALSE(gun->gunEnabled) << "the cannon waits for the last ladder point";

  fc::Transform* windowTransform = mission->gameObject().transform().Find("Window");
  ASSERT_NE(windowTransform, nullptr);
  fc::GameObject* window = &windowTransform->gameObject();
  auto* ladderPoint = window->GetComponent<LadderDestinationPointScript>();
  bool meshOn = true;
  // The renderer is found by its type name, so the test needs no render header.
  for (auto& c : window->components())
    if (c->typeName() == "MeshRenderer") meshOn = c->enabled();
  EXPECT_FALSE(meshOn) << "the mesh is only an editor aid";

  const size_t mark = Mark();
  ladderPoint->LadderDP();
  // The second call comes before the point has gone, so the point itself must remember that it was
  // already reached.
  ladderPoint->LadderDP();
  EXPECT_EQ(Count("sound", "fire_done", mark), 1) << "repeated hits are harmless";
  EXPECT_TRUE(hud->panelFade->activeSelf());
  // The point goes behind the fade: still there after 0.2 seconds, gone after 0.3. The cannon is
  // checked at 0.6, once the next switch has had time to happen.
  Seconds(0.2);
  EXPECT_TRUE(window->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(window->activeSelf());
  Seconds(0.3);
  EXPECT_TRUE(gun->gunEnabled) << "the last ladder point brings the cannon";
  EXPECT_FALSE(hud->transform().Find("panelMain/ctrlLadder")->gameObject().activeSelf());
}

TEST_F(SitePointsTest, AnOnFootOnlyMissionGoesStraightToTheFirefighter) {
  // With only an on-foot fire, there is nothing for either the ladder or the cannon to do.
  Begin(R"({"name": "Site", "transform": {"position": [0, 0, 20]},
    "components": [{"type": "MissionScript", "fpsMissionOnly": true, "fpsFireList": ["Foot1"],
                    "fpsSpawnPoint": "Spawn"}],
    "children": [{"template": "Fire", "name": "Foot1", "transform": {"position": [0, 0, 10]}},
                 {"name": "Spawn", "transform": {"position": [0, 0, 6]}}]})");
  Enter(*point, "TruckBody");
  // The phase is marked as started in the same call as the arrival, before any time passes.
  EXPECT_TRUE(FieldOf<bool>(*mission, "startFpsMission"));
  Seconds(0.3);
  EXPECT_FALSE(hud->gunControllerList[0]->activeSelf());
  EXPECT_FALSE(hud->ladderControllerList[0]->activeSelf());
}

TEST_F(SitePointsTest, TheDropOffPointTakesOneCivilianPerPickUp) {
  // Starting the mission is not needed: the drop-off point only has to find a mission to report
  // to.
  StartWorld(Mission());
  fc::GameObject* drop = engine.CreateObject("DropOff");
  fc::GameObject* marker = engine.CreateObject("Marker");
  marker->transform().SetParent(&drop->transform(), false);
  // This local hides the fixture's `point`, which stays null here because StartMission is not
  // called.
  auto* point = drop->AddComponent<AIDestinationPointScript>();
  fc::GameObject* man = engine.CreateObject("FireFighter");
  auto* fps = man->AddComponent<FPSController>();
  Frames(1);
  EXPECT_FALSE(marker->activeSelf()) << "idle: the marker is hidden";

  // Walking in empty-handed, or before any pick-up, does nothing.
  Enter(*point, "Player");
  // Carrying a civilian is not enough by itself; the point must also have been armed by
  // ActivatePoint.
  fps->aiTake = true;
  Enter(*point, "Player");
  EXPECT_TRUE(fps->aiTake);

  point->ActivatePoint();
  EXPECT_TRUE(marker->activeSelf());
  // An empty-handed visit must not use up the armed point, or the next civilian could not be
  // delivered.
  fps->aiTake = false;
  Enter(*point, "Player");
  EXPECT_TRUE(marker->activeSelf()) << "no civilian carried: still armed";

  fps->aiTake = true;
  Enter(*point, "CarAI");
  EXPECT_TRUE(fps->aiTake);
  const size_t mark = Mark();
  // All three conditions hold now: armed, the firefighter's tag and a civilian carried. The
  // delivery clears aiTake, plays the sound once and disarms the point.
  Enter(*point, "Player");
  EXPECT_FALSE(fps->aiTake) << "the mission took the civilian";
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(Count("sound", "fire_done", mark), 1);

  // Again before the next pick-up: nothing.
  fps->aiTake = true;
  // Carrying someone again does not arm the point; that takes another ActivatePoint.
  Enter(*point, "Player");
  EXPECT_TRUE(fps->aiTake);
  EXPECT_EQ(Count("sound", "fire_done", mark), 1);
}

TEST_F(SitePointsTest, TheIntroCameraCirclesTheSiteOnceEveryFiveSeconds) {
  StartWorld(Mission());
  fc::GameObject* camera = engine.CreateObject("MainCamera");
  auto* intro = camera->AddComponent<StartMissionCamera>();
  Frames(1);
  const glm::vec3 site(0, 0, 20);
  // The script hangs the camera under a parent, placing it 25 units above the site and 25 out from
  // it.
  ASSERT_NE(camera->transform().parent(), nullptr);
  EXPECT_NEAR(camera->transform().position().y, 25.0f, 1e-3f);
  const float radius = glm::length(
      glm::vec2(camera->transform().position().x - site.x, camera->transform().position().z - site.z));
  EXPECT_NEAR(radius, 25.0f, 1e-3f);
  EXPECT_NEAR(camera->transform().eulerAngles().x, 35.0f, 0.01f);

  // A quarter of a turn later the camera stands a quarter round the site, still looking down at it.
  const glm::vec3 start = camera->transform().position() - site;
  Seconds(1.25f);
  const glm::vec3 later = camera->transform().position() - site;
  // A quarter turn puts the two directions at right angles, so their dot product is near 0. At
  // radius 25 a full match would give 625, and the tolerance of 25 allows about 2.3 degrees.
  EXPECT_NEAR(glm::dot(glm::vec2(start.x, start.z), glm::vec2(later.x, later.z)), 0.0f, 25.0f);
  EXPECT_NEAR(glm::length(glm::vec2(later.x, later.z)), 25.0f, 1e-2f);
  // And round again after a whole turn.
  Seconds(3.75f);
  // 1.25 + 3.75 = 5 seconds make a whole turn. One unit at radius 25 is again about 2.3 degrees of
  // slack.
  EXPECT_NEAR(glm::distance(camera->transform().position() - site, start), 0.0f, 1.0f);
  EXPECT_EQ(intro->rotationTime, 5.0f);
}

TEST_F(SitePointsTest, TheSceneMarkerSpinsItsFirstChildOnceASecond) {
  fc::GameObject* marker = engine.CreateObject("Marker");
  fc::GameObject* arrow = engine.CreateObject("Arrow");
  arrow->transform().SetParent(&marker->transform(), false);
  marker->AddComponent<SceneMarkerScript>();
  Frames(1);
  // Half a second is half a turn. After 0.6 more, 1.1 seconds in all, the arrow is a tenth into
  // its second turn, or 36 degrees.
  Seconds(0.5f);
  const float half = arrow->transform().localEulerAngles().y;
  EXPECT_NEAR(half, 179.5f, 4.0f);
  Seconds(0.6f);
  EXPECT_NEAR(arrow->transform().localEulerAngles().y, 36.0f, 6.0f) << "restarted from 0";
  EXPECT_NEAR(marker->transform().eulerAngles().y, 0.0f, 1e-3f) << "the object itself does not turn";
}

}  // namespace
}  // namespace game::test
