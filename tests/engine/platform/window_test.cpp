/*
 * Opens real windows and contexts and checks the reported size, mode and GL flavour. One test
 * covers the offscreen path and one the windowed path; each is skipped where the machine cannot
 * support it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/gl_probe.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl.hpp"

namespace fc {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip issued in SetUp also keeps the test body from running.
    if (!GlProbe::Available()) GTEST_SKIP() << "no GL context on this machine: " << GlProbe::reason();
  }
};

TEST_F(WindowTest, HeadlessRunOpensAnOffscreenContextOfTheRequestedSize) {
  // ctest runs every test with FIRECREW_HEADLESS=1, as a machine without a display would.
  ASSERT_STREQ(std::getenv("FIRECREW_HEADLESS"), "1");
  Window window;
  WindowSettings settings;
  ASSERT_TRUE(window.Open(settings));
  EXPECT_TRUE(window.isOffscreen());
  EXPECT_NE(window.glFlavour(), GlFlavour::None);
  // No size was asked for, so 1280 x 720 are the defaults of WindowSettings.
  EXPECT_EQ(window.width(), 1280);
  EXPECT_EQ(window.height(), 720);
  EXPECT_NE(glGetString(GL_VERSION), nullptr);
  window.Resize(640, 360);
  EXPECT_EQ(window.width(), 640);
  // One zero side is enough to have the whole request dropped.
  window.Resize(0, 10);
  EXPECT_EQ(window.width(), 640) << "a degenerate size is ignored";
  EXPECT_TRUE(window.PumpEvents());
  window.Close();
  EXPECT_FALSE(window.isOpen());
}

TEST_F(WindowTest, WindowedOpensWhenADisplayIsThere) {
  const char* display = std::getenv("DISPLAY");
  // A DISPLAY that is set but empty counts as no display.
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (run under xvfb-run to cover this)";
  Window window;
  WindowSettings settings;
  settings.mode = WindowMode::Windowed;
  settings.width = 640;
  settings.height = 360;
  ASSERT_TRUE(window.Open(settings));
  EXPECT_FALSE(window.isOffscreen());
  EXPECT_EQ(window.width(), 640);
  EXPECT_NE(window.glFlavour(), GlFlavour::None);
  EXPECT_TRUE(window.PumpEvents());
  window.SwapBuffers();
}

}  // namespace
}  // namespace fc
