#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/gl_probe.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/renderer.hpp"

namespace fc::testing {

// An offscreen window and a renderer for tests that draw. Skips, saying why, on machines where no GL
// context can be made at all.
class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    if (!GlProbe::Available()) GTEST_SKIP() << "no GL context on this machine: " << GlProbe::reason();
    ASSERT_TRUE(window.Open(WindowSettings::Offscreen(kWidth, kHeight)));
    renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->Init());
  }

  void TearDown() override { renderer.reset(); }

  Window window;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace fc::testing
