#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window_settings.hpp"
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
  // UI quads and draw calls of the last frame.
  int uiDrawCalls() const;
  int uiQuads() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fc
