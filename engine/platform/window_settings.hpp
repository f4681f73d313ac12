#pragma once

#include <string>

namespace fc {

// Where frames go: a real window, an offscreen context (headless machines, tests), or whichever the
// machine offers.
enum class WindowMode { Auto, Windowed, Offscreen };

struct WindowSettings {
  // Drawable size in pixels; landscape 16:9 by default.
  int width = 1280;
  int height = 720;
  std::string title = "Fire Crew";
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  // Auto picks offscreen when FIRECREW_HEADLESS=1 or no display is reachable.
  WindowMode mode = WindowMode::Auto;

  // An offscreen drawable of that size that never waits for a display: screenshots, tests, benches.
  static WindowSettings Offscreen(int width, int height) {
    WindowSettings s;
    s.width = width;
    s.height = height;
    s.vsync = false;
    s.mode = WindowMode::Offscreen;
    return s;
  }
};

// The GL dialect the context speaks; shaders are written for both.
enum class GlFlavour { None, Es3, Core33 };

}  // namespace fc
