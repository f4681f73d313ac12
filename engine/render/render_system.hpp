#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window_settings.hpp"
#include "engine/render/render_scale_controller.hpp"
#include "engine/render/render_stats.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/engine_system.hpp"

namespace fc {

class CanvasDrawer;
class DevOverlay;
class Runtime;
class Renderer;
class TextRenderer;
class Window;

struct RenderSystemOptions {
  WindowSettings window;
  // The canvas every UI is designed at, and how it fits other shapes (0 keeps the width, 1 the height).
  float referenceWidth = 1920.0f;
  float referenceHeight = 1080.0f;
  float match = 0.5f;
  // Searched before the default places for the text fonts.
  std::vector<std::string> fontDirs;
  // Skip drawing a frame that would show the same picture as the last one drawn (the picture stays on
  // screen): an idle menu or a paused mission then costs next to nothing.
  bool drawOnlyChanges = true;
  // Above 0: the world is always drawn at this share of the screen's resolution, whatever the
  // application's quality settings and the machine's speed (comparisons, screenshots).
  float fixedRenderScale = 0.0f;
};

// What drawing the last frame cost, in seconds of real time.
struct RenderFrameCost {
  double drawSeconds = 0.0;  // gathering, the change test and the draw calls
  double swapSeconds = 0.0;  // showing the frame (on a software rasteriser this is where pixels are made)
  bool drawn = false;        // false: the picture had not changed, nothing was drawn or shown
  float renderScale = 1.0f;  // the share of the screen's resolution the world was drawn at
};

// Draws the engine's scenes: particles advance after the frame's timed calls, then every enabled camera
// draws (render textures first, screen cameras by depth), the UI goes on top, and the frame is shown.
// Without any GL context (a headless machine without EGL) it logs once and draws nothing; screenshots
// then say so and fail.
class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(Runtime& engine, RenderSystemOptions options = {});
  ~RenderSystem() override;

  bool available() const;
  void OnFrameBegin() override;
  void OnAnimate() override;
  void OnRender() override;
  void OnSceneUnload(Scene& scene) override;

  // Draws the current state and writes it as a PNG; false (logged) without rendering or on a write error.
  [[nodiscard]] bool Screenshot(const std::string& path);

  // A sprite from assets/sprites/NAME.png or a camera's render texture, loaded once; empty if missing.
  TextureHandle FindTexture(const std::string& name);

  Window& window();
  // nullptr when rendering is not available.
  Renderer* renderer();
  TextRenderer* text();
  CanvasDrawer& canvas();
  // The developer overlay; F3 shows and hides it, Page Up and Page Down move its selection.
  DevOverlay& overlay();
  const RenderStats& stats() const;
  const RenderFrameCost& frameCost() const;
  // The render scale's range for screen cameras, from the application's quality settings each frame:
  // the ceiling is Application::renderScale; with Application::adaptiveRenderScale the scale goes down
  // to the floor while frames miss the target frame rate.
  const RenderScaleController& renderScale() const;
  // Where the frame's GL calls are carried out after the frame returns (a browser runs them in a
  // process of its own), their cost shows only in how long the platform kept the game from its next
  // frame. The platform's loop says that here, in seconds; the next frame's render scale weighs it as
  // that frame's work when it is the larger.
  void ReportFrameHeldBack(double seconds);
  // While set, frames run without being drawn and the last picture stays on screen (a short benchmark
  // passing the screens it does not measure).
  void SkipDrawing(bool skip);
  // UI quads and draw calls of the last frame.
  int uiDrawCalls() const;
  int uiQuads() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fc
