/*
 * Checks that CarUI moves its panel's parent, the holder, after a target: SetTarget places it at
 * once, and later frames ease it along. With no target set, the holder must stay put.
 */
#include "game/vehicles/car_ui.hpp"

#include <gtest/gtest.h>

#include "game/core/game_fixture.hpp"

namespace game::test {
namespace {

class CarUITest : public GameTest {
 protected:
  CarUITest() {
    holder = engine.CreateObject("PanelHolder");
    fc::GameObject* panel = engine.CreateObject("CarPanel");
    panel->transform().SetParent(&holder->transform(), false);
    ui = panel->AddComponent<CarUI>();
    target = engine.CreateObject("Target");
  }
  fc::GameObject* holder = nullptr;
  fc::GameObject* target = nullptr;
  CarUI* ui = nullptr;
};

TEST_F(CarUITest, HolderJumpsToTheTargetAndFollowsItUpright) {
  EXPECT_EQ(CarUI::carUI.get(), ui);
  target->transform().SetPosition({10.0f, 2.0f, 5.0f});
  // The pitch of 20 and roll of 10 are there to show that they do not tilt the holder.
  target->transform().SetEulerAngles({20.0f, 90.0f, 10.0f});
  ui->SetTarget(&target->transform());
  EXPECT_EQ(holder->transform().position(), glm::vec3(10.0f, 2.0f, 5.0f));

  target->transform().SetPosition({10.0f, 6.0f, 5.0f});
  Seconds(3.0);
  glm::vec3 at = holder->transform().position();
  EXPECT_NEAR(at.y, 6.0f, 0.05f) << "height follows";
  // Just behind the target along its heading (+X at yaw 90).
  EXPECT_NEAR(at.x, 9.9f, 0.02f);
  // The heading is +X, so the 0.1 setback shows in x, 10 - 0.1 = 9.9, and z stays at 5.
  EXPECT_NEAR(at.z, 5.0f, 0.02f);
  glm::vec3 up = holder->transform().up();
  EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "turned about the vertical axis only";
}

TEST_F(CarUITest, WithoutATargetNothingMoves) {
  holder->transform().SetPosition({1.0f, 2.0f, 3.0f});
  Seconds(0.5);
  EXPECT_EQ(holder->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace game::test
