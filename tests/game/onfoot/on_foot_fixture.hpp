#pragma once

#include <string>

#include "engine/input/touch_controls.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/missions/mission_fixture.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/onfoot/weapon_change.hpp"

namespace game::test {

// The small world of the mission tests with a site made for the on-foot phase: one vehicle fire far
// behind the truck, one fire on foot off to the side, a civilian, a drop-off point and the firefighter's
// spawn point at the site, (0, 0, 20) facing +z. StartOnFoot plays up to the firefighter standing there.
class OnFootTest : public MissionWorldTest {
 protected:
  static constexpr glm::vec3 kSpawn{0.0f, 0.0f, 20.0f};

  ~OnFootTest() override { fc::TouchControls::ClearOverrides(); }

  void StartOnFoot(const std::string& extraChildren = "") {
    StartWorld(R"({"name": "Site", "transform": {"position": [0, 0, 20]},
      "components": [{"type": "MissionScript", "carFireList": ["Car1"], "fpsFireList": ["Foot1"],
                      "aiList": ["Person"], "fpsSpawnPoint": "Spawn"}],
      "children": [
        {"template": "Fire", "name": "Car1", "transform": {"position": [0, 0, -80]},
         "overrides": {"FireScript": {"health": 1}}},
        {"template": "Fire", "name": "Foot1", "transform": {"position": [30, 0, 0]},
         "overrides": {"FireScript": {"health": 2, "additionalFire": null}}},
        {"template": "Civilian", "name": "Person", "transform": {"position": [0, 0, 60]}},
        {"template": "DropOffPoint", "name": "DropOff", "transform": {"position": [-30, 0, 0]}},
        {"name": "Spawn"})" +
               extraChildren + "]}");
    // The intro is over: the HUD's main panel, where the on-foot controls live, is up.
    hud->panelMain->SetActive(true);
    mission->StartMission();
    Frames(2);
    Hit(Fire("Car1"), 1);
    Seconds(0.3);
    firefighter = engine.FindObjectOfType<FPSController>();
    ASSERT_NE(firefighter, nullptr);
    hands = firefighter->gameObject().GetComponent<WeaponChange>();
    Frames(1);
  }

  fc::GameObject& Object(const std::string& path) {
    return mission->gameObject().transform().Find(path)->gameObject();
  }
  // Puts a mission object that far straight ahead of the standing firefighter.
  void PlaceAhead(const std::string& path, float distance) {
    Object(path).transform().SetPosition(kSpawn + glm::vec3(0.0f, 0.0f, distance));
  }
  // Waits for the tools to have risen into view (1.5 s delay and a 0.35 s slide after the firefighter).
  void WaitForTools() { Seconds(2.0); }
  glm::vec3 Position() const { return firefighter->transform().position(); }

  FPSController* firefighter = nullptr;
  WeaponChange* hands = nullptr;
};

}  // namespace game::test
