#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/window_settings.hpp"

namespace fc {

// The game's window and its GL context. Offscreen it owns a surfaceless (or pbuffer) EGL context with no
// visible surface: the renderer then draws into its own framebuffer and screenshots read that.
class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window (or offscreen context) and makes its context current. Falls back from a window to
  // offscreen in Auto mode, and from GL ES 3.0 to desktop GL 3.3 core. Logs and returns false when no GL
  // context can be made at all.
  [[nodiscard]] bool Open(const WindowSettings& settings);
  void Close();

  bool isOpen() const;
  bool isOffscreen() const;
  GlFlavour glFlavour() const;
  // Drawable size in pixels (differs from the window size on high-density screens).
  int width() const;
  int height() const;

  void SetFullscreen(bool fullscreen);
  void SetVsync(bool vsync);
  // True once after the window was shown, uncovered or resized: its picture must be drawn again.
  bool TakeExposed();
  // Windowed: asks for a new window size. Offscreen: the drawable simply takes this size.
  void Resize(int width, int height);
  void MakeCurrent();
  void SwapBuffers();

  // Drains the platform's event queue. Each raw event goes to the listener (the input backend casts it to
  // its SDL_Event); resizes update width()/height(). Returns false once the player asked to quit.
  bool PumpEvents();
  void SetEventListener(std::function<void(const void* rawEvent)> listener);
  // Key presses by the platform's key name ("F3", "PageUp"), for developer tools beside the input system.
  void SetKeyListener(std::function<void(std::string_view keyName)> listener);

  // The desktop's clipboard and browser, through the window's video system. False when the window is
  // offscreen (nothing to share with) or the platform refused.
  bool SetClipboardText(const std::string& text);
  bool OpenUrl(const std::string& url);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fc
