#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/value.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_info.hpp"
#include "game/core/game_fixture.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/ladder_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game::test {

// Private run-time state, read through the type's reflection as scripts read it.
inline double Number(const fc::Component& c, const char* field) {
  double out = 0.0;
  const fc::FieldInfo* info = c.typeInfo()->FindField(field);
  EXPECT_NE(info, nullptr) << field;
  if (info) {
    EXPECT_TRUE(info->get(&c).ToDouble(out)) << field;
  }
  return out;
}
inline bool Flag(const fc::Component& c, const char* field) {
  bool out = false;
  const fc::FieldInfo* info = c.typeInfo()->FindField(field);
  EXPECT_NE(info, nullptr) << field;
  if (info) {
    EXPECT_TRUE(info->get(&c).ToBool(out)) << field;
  }
  return out;
}

// A bare vehicle object carrying the real cannon and ladder templates at roof and rear, with the touch
// controls driven through their overrides. No mission or HUD unless a test adds them.
class ToolTest : public GameTest {
 protected:
  ToolTest() { fc::TouchControls::ClearOverrides(); }
  ~ToolTest() override {
    fc::TouchControls::ClearOverrides();
    PlayerCar::playerCarGo = nullptr;
  }

  // A vehicle object at the origin facing +Z (or `yaw`), published as the player's vehicle.
  fc::GameObject& Vehicle(const std::string& name = "FireEngine_1", float yaw = 0.0f) {
    vehicle = engine.CreateObject(name);
    vehicle->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    PlayerCar::playerCarGo = vehicle;
    return *vehicle;
  }
  GunScript& Cannon(glm::vec3 local = {0.0f, 2.7f, 0.5f}) {
    fc::GameObject* go = Place("WaterCannon", local);
    return *go->GetComponent<GunScript>();
  }
  LadderScript& Ladder(glm::vec3 local = {0.0f, 2.0f, -3.3f}, glm::vec3 stowedEuler = {0.0f, 0.0f, 0.0f}) {
    fc::GameObject* go = Place("AerialLadder", local);
    go->transform().SetLocalEulerAngles(stowedEuler);
    return *go->GetComponent<LadderScript>();
  }

  static void Axis(const char* name, float value) { fc::TouchControls::SetAxisOverride(name, value); }
  static void Hold(const char* name, bool down) { fc::TouchControls::SetButtonOverride(name, down); }

  fc::GameObject* vehicle = nullptr;

 private:
  fc::GameObject* Place(const char* templateName, glm::vec3 local) {
    fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate(templateName), std::nullopt,
                                            std::nullopt, vehicle ? &vehicle->transform() : nullptr);
    EXPECT_NE(go, nullptr) << templateName;
    go->transform().SetLocalPosition(local);
    return go;
  }
};

}  // namespace game::test
