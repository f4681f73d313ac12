// The window in a browser: the page's canvas, with a WebGL 2 context (GL ES 3.0) made through SDL.
// The page sizes the canvas on screen; the drawable follows that size at the screen's pixel density.
#include <SDL.h>
#include <emscripten/em_asm.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/platform/window.hpp"

namespace fc {

namespace {

constexpr const char* kCanvas = "#canvas";
// A phone's screen has three pixels or more to the point; drawing each of them would cost a weak GPU
// several times the work for little the player sees. The density is capped, and so is the count.
constexpr double kMaxPixelRatio = 2.0;
constexpr double kMaxPixels = 1920.0 * 1080.0;

// In the engine's log format, which the page shows as an error.
void LogWindowError(const char* place, const std::string& message) {
  std::fprintf(stderr, "platform: error: browser window: %s: %s\n", place, message.c_str());
}

// The drawable size the canvas's size on the page asks for; the settings' size before the page has
// laid the canvas out.
void DrawableSizeFor(const WindowSettings& fallback, int& width, int& height) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
      cssWidth < 1.0 || cssHeight < 1.0) {
    width = fallback.width;
    height = fallback.height;
    return;
  }
  double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const double pixels = cssWidth * cssHeight * ratio * ratio;
  if (pixels > kMaxPixels) ratio *= std::sqrt(kMaxPixels / pixels);
  width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext glContext = nullptr;
  WindowSettings settings;
  bool open = false;
  bool sdlVideo = false;
  // A new or resized canvas holds no picture until one is drawn into it.
  bool exposed = true;
  int width = 0;
  int height = 0;
  std::function<void(const void*)> listener;
  std::function<void(std::string_view)> keyListener;

  void CloseWindow() {
    if (glContext != nullptr) SDL_GL_DeleteContext(glContext);
    if (window != nullptr) SDL_DestroyWindow(window);
    glContext = nullptr;
    window = nullptr;
    if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideo = false;
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
  Close();
}

bool Window::Open(const WindowSettings& settings) {
  Close();
  if (settings.mode == WindowMode::Offscreen) {
    LogWindowError("Open", "a page draws only into its canvas; there is no offscreen context");
    return false;
  }
  impl_->settings = settings;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogWindowError("Open", std::string("SDL video: ") + SDL_GetError());
    return false;
  }
  impl_->sdlVideo = true;
  int width = 0;
  int height = 0;
  DrawableSizeFor(settings, width, height);
  // Multisampling is done by the renderer in its own framebuffer, as on the desktop.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Neither resizable nor high-density to SDL: the drawable size is ours to set (PumpEvents), and SDL
  // then maps mouse and touch positions from the canvas's size on the page.
  impl_->window = SDL_CreateWindow(settings.title.c_str(), 0, 0, width, height, SDL_WINDOW_OPENGL);
  if (impl_->window == nullptr) {
    LogWindowError("Open", std::string("SDL window: ") + SDL_GetError());
    impl_->CloseWindow();
    return false;
  }
  impl_->glContext = SDL_GL_CreateContext(impl_->window);
  if (impl_->glContext == nullptr) {
    LogWindowError("Open", std::string("no WebGL 2 context: ") + SDL_GetError());
    impl_->CloseWindow();
    return false;
  }
  SDL_GL_GetDrawableSize(impl_->window, &impl_->width, &impl_->height);
  impl_->open = true;
  impl_->exposed = true;
  return true;
}

void Window::Close() {
  if (!impl_->open && !impl_->sdlVideo) return;
  impl_->CloseWindow();
  impl_->open = false;
}

bool Window::isOpen() const {
  return impl_->open;
}
bool Window::isOffscreen() const {
  return false;
}
GlFlavour Window::glFlavour() const {
  return impl_->open ? GlFlavour::Es3 : GlFlavour::None;
}
int Window::width() const {
  return impl_->width;
}
int Window::height() const {
  return impl_->height;
}

// Full screen needs the player's gesture in a browser; the page asks for it on the first touch.
void Window::SetFullscreen(bool) {}

// The browser paces frames to the display itself.
void Window::SetVsync(bool) {}

// A canvas keeps its last picture while the game draws nothing new; only a resize clears it.
bool Window::TakeExposed() {
  return std::exchange(impl_->exposed, false);
}

void Window::Resize(int width, int height) {
  if (impl_->window == nullptr || width <= 0 || height <= 0) return;
  SDL_SetWindowSize(impl_->window, width, height);
  SDL_GL_GetDrawableSize(impl_->window, &impl_->width, &impl_->height);
  impl_->exposed = true;
}

void Window::MakeCurrent() {
  if (impl_->window != nullptr) SDL_GL_MakeCurrent(impl_->window, impl_->glContext);
}

// The browser shows the canvas when the frame's callback returns.
void Window::SwapBuffers() {}

bool Window::PumpEvents() {
  if (impl_->window == nullptr) return true;
  // The page resizes the canvas (a turned phone, a resized window); the drawable follows, and SDL
  // reports the change as a window event like a desktop window's.
  int width = 0;
  int height = 0;
  DrawableSizeFor(impl_->settings, width, height);
  if (width != impl_->width || height != impl_->height) Resize(width, height);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && impl_->keyListener) {
      impl_->keyListener(SDL_GetKeyName(event.key.keysym.sym));
    }
    if (impl_->listener) impl_->listener(&event);
  }
  // A page is closed by the browser, never by a quit event of its own.
  return true;
}

void Window::SetEventListener(std::function<void(const void* rawEvent)> listener) {
  impl_->listener = std::move(listener);
}

void Window::SetKeyListener(std::function<void(std::string_view keyName)> listener) {
  impl_->keyListener = std::move(listener);
}

// The page's clipboard takes text only in answer to a player's tap, which the share card's button is; a
// browser that refuses it says so in the console.
bool Window::SetClipboardText(const std::string& text) {
  if (impl_->window == nullptr) return false;
  // clang-format off
  return EM_ASM_INT({
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString($0)).catch(function (error) {
      console.warn('firecrew: the clipboard refused the link: ' + error);
    });
    return 1;
  }, text.c_str()) != 0;
  // clang-format on
}

// A new tab, which knows nothing of the game's page. A tab opened without a way back to the opener is
// never handed to the page, so a blocked one cannot be told from an opened one.
bool Window::OpenUrl(const std::string& url) {
  if (impl_->window == nullptr) return false;
  // clang-format off
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  // clang-format on
  return true;
}

}  // namespace fc
