/*
 * Checks the HUD's maps against a running mission world: the full map with its camera and icons,
 * the vehicle's marker, the arrow at the minimap's edge and the floating marker. The fixture
 * starts a mission at the origin and adds a map rig and two icons in code, while the PlayerMap
 * marker comes with the world. Tests then place the vehicle, let frames run or call a component
 * directly, and read back transforms. With the mission at the origin, the vehicle's own position
 * gives its offset from the mission.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/map_script.hpp"
#include "game/hud/map_sprite_fix.hpp"
#include "game/hud/mini_map_marker.hpp"
#include "game/hud/player_map.hpp"
#include "game/hud/rotation_script.hpp"
#include "game/missions/mission_fixture.hpp"

namespace game::test {
namespace {

constexpr const char* kMission = R"({"name": "MapMission", "transform": {"position": [0, 0, 0]},
  "components": [{"type": "MissionScript", "star1Time": 120, "carFireList": ["Fire1"]}],
  "children": [{"template": "Fire", "name": "Fire1"}]})";

// Holds the pieces the tests read back: the map rig, its camera, two icons and the marker of the
// vehicle.
class MapsTest : public MissionWorldTest {
 protected:
  void SetUp() override {
    // The world comes first, because the marker looked up further down is created with it and not
    // by this fixture.
    StartWorld(kMission);
    // The full map's rig as the village has it: the camera, looking straight down, is the first child.
    fc::GameObject* rig = engine.CreateObject("Map");
    map = rig->AddComponent<MapScript>();
    fc::GameObject* camera = engine.CreateObject("MapCamera");
    camera->transform().SetParent(&rig->transform(), false);
    camera->transform().SetLocalEulerAngles({90, 0, 0});
    camera->AddComponent<fc::Camera>()->orthographic = true;
    // Starts switched off, so a test can tell that Map() switches it on.
    camera->SetActive(false);
    mapCamera = camera;
    for (int i = 0; i < 2; ++i) {
      fc::GameObject* icon = engine.CreateObject("Icon" + std::to_string(i));
      icons.push_back(icon->AddComponent<MapSpriteFix>());
    }
    marker = engine.FindObjectOfType<PlayerMap>();
    ASSERT_NE(marker, nullptr);
    Frames(2);
  }
  // The vehicle at rest at a place, facing a heading in degrees.
  void PlaceVehicle(glm::vec3 position, float heading = 0.0f) {
    fc::GameObject& car = *PlayerCar::playerCarGo;
    car.transform().SetPosition(position);
    car.transform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
  }
  // The marker's size sits on its first child; the marker's own transform carries position and
  // heading.
  float MarkerScale() const { return marker->transform().GetChild(0)->localScale().x; }

  MapScript* map = nullptr;
  fc::GameObject* mapCamera = nullptr;
  std::vector<MapSpriteFix*> icons;
  PlayerMap* marker = nullptr;
};

TEST_F(MapsTest, TheFullMapFramesVehicleAndMissionAndSizesTheIconsToTheView) {
  // Icon and marker sizes follow the camera's size in fixed proportions, so they look equally
  // large in any view: size 300 gives 300 / 400 = 0.75 for an icon and 300 / 2 = 150 for the
  // marker, size 1000 gives 2.5 and 500. The size itself does not grow in step with the distance:
  // from 100 to 1000 it only doubles, from 300 to 600.
  struct Case {
    float distance, size, iconScale, markerScale;
  };
  for (Case c : {Case{100, 300, 0.75f, 150}, Case{1000, 600, 1.5f, 300}, Case{2000, 1000, 2.5f, 500}}) {
    PlaceVehicle({c.distance, 0.5f, 0.0f});
    Frames(1);
    map->Map();
    EXPECT_TRUE(mapCamera->activeSelf());
    EXPECT_FLOAT_EQ(mapCamera->GetComponent<fc::Camera>()->orthographicSize, c.size) << c.distance;
    // Read again after the frame, as the vehicle may have moved a little since it was placed. The
    // camera belongs halfway between it and the mission at the origin, hence p.x / 2.
    const glm::vec3 p = PlayerCar::playerCarGo->transform().position();
    EXPECT_NEAR(mapCamera->transform().position().x, p.x / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(mapCamera->transform().position().y, 750.0f);
    EXPECT_NEAR(mapCamera->transform().forward().y, -1.0f, 1e-5f) << "it keeps looking straight down";
    for (MapSpriteFix* icon : icons) {
      EXPECT_FLOAT_EQ(icon->transform().localScale().x, c.iconScale) << c.distance;
      EXPECT_TRUE(icon->f);
    }
    EXPECT_FLOAT_EQ(MarkerScale(), c.markerScale) << c.distance;
  }
}

TEST_F(MapsTest, ClosingTheMapGivesTheIconsBackToTheHeading) {
  PlaceVehicle({0, 0.5f, -40}, 60);
  Frames(2);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(icons[0]->transform().rotation()).y), 60.0f, 0.5f)
      << "an icon turns with the vehicle's heading";
  map->Map();
  Frames(2);
  // Euler angles of length zero mean no rotation at all, although the vehicle still faces 60
  // degrees.
  EXPECT_NEAR(glm::length(glm::eulerAngles(icons[0]->transform().rotation())), 0.0f, 1e-4f)
      << "fixed to the map's view while it is open";
  map->MapX();
  Frames(2);
  EXPECT_FALSE(mapCamera->activeSelf());
  for (MapSpriteFix* icon : icons) {
    EXPECT_FALSE(icon->f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.5f);
    // A dot product of 1 between two unit quaternions means the same rotation. The icon is
    // compared with the marker and not with a fixed 60 degrees, so a slight turn of the vehicle
    // does not matter.
    EXPECT_NEAR(glm::dot(icon->transform().rotation(), marker->transform().rotation()), 1.0f, 1e-4f);
  }
  EXPECT_FLOAT_EQ(MarkerScale(), 100.0f);
}

TEST_F(MapsTest, TheMarkerFollowsTheVehicleWithItsHeadingOnly) {
  fc::GameObject& car = *PlayerCar::playerCarGo;
  car.transform().SetPosition({12, 3, -7});
  // Pitch 20, yaw 45 and roll 10 degrees together, so a marker that copied the whole rotation
  // would show a tilted up vector.
  car.transform().SetRotation(glm::quat(glm::radians(glm::vec3(20, 45, 10))));
  Frames(1);
  // Without a parent the marker inherits no tilt from the vehicle; it has to be moved there frame
  // by frame.
  EXPECT_EQ(marker->transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(marker->transform().position(), car.transform().position()), 0.0f, 0.05f);
  const glm::vec3 up = marker->transform().up();
  EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "pitch and roll are dropped";
  EXPECT_NEAR(PlayerMap::Heading(marker->transform()), PlayerMap::Heading(car.transform()), 0.01f);
}

TEST_F(MapsTest, TheEdgeArrowPointsToAMissionOutOfTheMinimapsReach) {
  // The mission's intro leaves the main panel hidden, so it is switched on before the edge marker
  // is looked up.
  hud->panelMain->SetActive(true);
  Frames(1);
  MiniMapMarker* edge = engine.FindObjectOfType<MiniMapMarker>();
  ASSERT_NE(edge, nullptr);
  fc::GameObject& arrow = edge->transform().GetChild(0)->gameObject();
  auto* rt = arrow.GetComponent<fc::RectTransform>();
  struct Case {
    const char* name;
    glm::vec3 vehicle;
    bool shown;
    glm::vec2 at;
  };
  // The mission stands at the origin; the vehicle faces +Z.
  const Case cases[] = {
      {"75 ahead", {0, 0, -75}, false, {0, 0}},          {"75.01 ahead", {0, 0, -75.01f}, true, {0, 75}},
      {"to the right", {-100, 0, 0}, true, {115, 0}},    {"behind", {0, 0, 90}, true, {0, -75}},
      {"back within reach", {0, 0, -20}, false, {0, 0}},
  };
  // The cases share one marker and their order counts: the last one checks that an arrow already
  // shown is hidden again. A distance of exactly 75 still counts as within reach. At the edge the
  // arrow is held at 75 up or down and 115 sideways, so a mission 90 behind gives -75 and not -90.
  for (const Case& c : cases) {
    PlaceVehicle(c.vehicle);
    // The marker reads the pose of the frame; no physics step in between.
    edge->OnFrame();
    EXPECT_EQ(arrow.activeSelf(), c.shown) << c.name;
    if (c.shown) {
      EXPECT_NEAR(rt->anchoredPosition.x, c.at.x, 0.01f) << c.name;
      EXPECT_NEAR(rt->anchoredPosition.y, c.at.y, 0.01f) << c.name;
    }
  }
}

TEST_F(MapsTest, WithoutAVehicleTheMarkerSwitchesItselfOff) {
  // The vehicle must be gone before the new marker is created, so that the marker finds none on
  // its first frame.
  engine.Destroy(PlayerCar::playerCarGo.get());
  Frames(1);
  fc::GameObject* lone = engine.Instantiate(engine.resources().GetTemplate("PlayerMap"));
  ASSERT_NE(lone, nullptr);
  Frames(1);
  EXPECT_FALSE(lone->activeSelf());
}

TEST_F(MapsTest, AFloatingMarkerBobsOnGameTimeAndTurnsToFaceTheCamera) {
  fc::GameObject* camera = engine.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<fc::Camera>();
  // Higher than the floating object and off along +X, so turning fully towards the camera would
  // tilt forward upwards. The expected forward is the flattened direction, (1, 0, 0).
  camera->transform().SetPosition({30, 20, 0});
  fc::GameObject* floating = engine.CreateObject("Floating");
  floating->transform().SetPosition({0, 5, 0});
  fc::GameObject* bob = engine.CreateObject("Bob");
  bob->transform().SetParent(&floating->transform(), false);
  floating->AddComponent<RotationScript>();
  Frames(1);
  EXPECT_NEAR(bob->transform().localPosition().y, -1.0f, 0.05f);
  // In 1.5 s the child travels from its lowest point at -1 to its highest at +1.
  Seconds(1.5);
  EXPECT_NEAR(bob->transform().localPosition().y, 1.0f, 0.05f);
  EXPECT_NEAR(floating->transform().forward().x, 1.0f, 1e-4f) << "it faces the camera";
  EXPECT_NEAR(floating->transform().forward().y, 0.0f, 1e-4f) << "about the vertical axis only";
  // The same scale the HUD's pause sets. Half a second of real time is then 0.00005 s of game
  // time, far too little to move the child by 0.001.
  engine.time().SetTimeScale(0.0001f);
  const float y = bob->transform().localPosition().y;
  Seconds(0.5);
  EXPECT_NEAR(bob->transform().localPosition().y, y, 0.001f) << "it rests during a pause";
}

}  // namespace
}  // namespace game::test
