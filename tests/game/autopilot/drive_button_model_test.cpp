#include "game/autopilot/drive_button_model.hpp"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Holding a drive button on and off as the model says keeps its value near any share of full.
TEST(DriveButtonModel, FeatheringHoldsAShareOfFull) {
  constexpr float dt = 1.0f / 60.0f;
  for (float rise : {1.0f, 5.0f}) {
    for (float want : {0.2f, 0.5f, 0.8f}) {
      DriveButtonModel button(rise);
      float sum = 0.0f;
      int frames = 0;
      for (int i = 0; i < 600; ++i) {
        button.Advance(button.WantHeld(want, dt), dt);
        if (i >= 300) {
          sum += button.value();
          ++frames;
        }
      }
      EXPECT_NEAR(sum / frames, want, 0.06f) << "rise " << rise << ", want " << want;
    }
  }
  DriveButtonModel button;
  EXPECT_FALSE(button.WantHeld(0.0f, dt));
  EXPECT_TRUE(button.WantHeld(1.0f, dt));
}

}  // namespace
}  // namespace game::test
