/*
 * Opens either an SDL window with a GL context or an offscreen EGL context, and sends later calls
 * to the one that is there. A non-null impl_->window means windowed; otherwise sizes are plain
 * numbers and MakeCurrent goes to the EGL context. PumpEvents is where SDL's events update the
 * size and the exposed flag and reach the listeners. Open closes what was open before, so it may
 * be called again with new settings.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/platform/egl_offscreen_context.hpp"

namespace fc {

namespace {

void LogWindowError(const char* place, const std::string& message) {
  std::fprintf(stderr, "[platform] window.cpp: %s: %s\n", place, message.c_str());
}

// Only the exact value "1" forces headless. Otherwise both display variables must be unset or
// empty: DISPLAY=":0" alone is enough to try a window.
bool HeadlessRequested() {
  const char* headless = std::getenv("FIRECREW_HEADLESS");
  if (headless != nullptr && std::strcmp(headless, "1") == 0) return true;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0');
}

}  // namespace

// At most one of the two contexts exists at a time: window and glContext are set together, or
// offscreen holds one.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext glContext = nullptr;
  EglOffscreenContext offscreen;
  bool open = false;
  bool isOffscreen = false;
  // True while this object holds its count on SDL's video subsystem, so CloseWindowed gives back
  // exactly what OpenWindowed took.
  bool sdlVideo = false;
  GlFlavour flavour = GlFlavour::None;
  int width = 0;
  int height = 0;
  std::function<void(const void*)> listener;
  std::function<void(std::string_view)> keyListener;
  // Starts true, so the first TakeExposed asks for a picture without waiting for an event.
  bool exposed = true;

  bool OpenWindowed(const WindowSettings& settings, std::string& error);
  void CloseWindowed();
  void RefreshSize();
};

// Each failed attempt overwrites error, so after a full failure it holds the last reason. It may
// also hold the ES attempt's message when the core attempt then succeeds.
bool Window::Impl::OpenWindowed(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  sdlVideo = true;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  // Multisampling is done by the renderer in its own framebuffer, so the window needs no MSAA visual and
  // never fails for want of one.
  struct Attempt {
    int profile;
    int major;
    int minor;
    GlFlavour flavour;
  };
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, GlFlavour::Es3},
                              {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, GlFlavour::Core33}};
  for (const Attempt& attempt : attempts) {
    // The attributes must be set before SDL_CreateWindow, which picks the window's pixel format
    // from them. That is why each attempt makes a new window and starts from reset attributes.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, attempt.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width, settings.height, flags);
    if (window == nullptr) {
      error = std::string("SDL window: ") + SDL_GetError();
      continue;
    }
    glContext = SDL_GL_CreateContext(window);
    if (glContext == nullptr) {
      error = std::string("SDL GL context: ") + SDL_GetError();
      SDL_DestroyWindow(window);
      window = nullptr;
      continue;
    }
    flavour = attempt.flavour;
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    RefreshSize();
    return true;
  }
  // Both attempts have cleaned up their window by now; what is left to release is the video
  // subsystem.
  CloseWindowed();
  return false;
}

// The context goes before its window. Every handle is cleared afterwards, so a second call does
// nothing.
void Window::Impl::CloseWindowed() {
  if (glContext != nullptr) SDL_GL_DeleteContext(glContext);
  if (window != nullptr) SDL_DestroyWindow(window);
  glContext = nullptr;
  window = nullptr;
  if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdlVideo = false;
}

void Window::Impl::RefreshSize() {
  if (window != nullptr) SDL_GL_GetDrawableSize(window, &width, &height);
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
  Close();
}

// Only Windowed mode treats a failed window as final; Auto logs the reason and goes on to the
// offscreen context.
bool Window::Open(const WindowSettings& settings) {
  Close();
  std::string error;
  bool offscreen =
      settings.mode == WindowMode::Offscreen || (settings.mode == WindowMode::Auto && HeadlessRequested());
  if (!offscreen) {
    if (impl_->OpenWindowed(settings, error)) {
      impl_->open = true;
      return true;
    }
    if (settings.mode == WindowMode::Windowed) {
      LogWindowError("Open", error);
      return false;
    }
    LogWindowError("Open", error + "; drawing offscreen instead");
  }
  // Offscreen still uses SDL for events (quit, timers) where the dummy video driver is available.
  if (!impl_->offscreen.Create(error)) {
    LogWindowError("Open", "offscreen context: " + error);
    return false;
  }
  impl_->flavour = impl_->offscreen.flavour();
  impl_->isOffscreen = true;
  // There is no window to measure, so the requested size is reported unchanged.
  impl_->width = settings.width;
  impl_->height = settings.height;
  impl_->open = true;
  return true;
}

// Both releases are called without asking which kind was open, since each does nothing when it
// holds nothing. The listeners are kept and stay in force after a later Open.
void Window::Close() {
  if (!impl_->open) return;
  impl_->CloseWindowed();
  impl_->offscreen.Destroy();
  impl_->open = false;
  impl_->isOffscreen = false;
  impl_->flavour = GlFlavour::None;
}

bool Window::isOpen() const {
  return impl_->open;
}
bool Window::isOffscreen() const {
  return impl_->isOffscreen;
}
GlFlavour Window::glFlavour() const {
  return impl_->flavour;
}
int Window::width() const {
  return impl_->width;
}
int Window::height() const {
  return impl_->height;
}

void Window::SetFullscreen(bool fullscreen) {
  if (impl_->window == nullptr) return;
  SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Read back at once, so width() and height() are right before the next PumpEvents.
  impl_->RefreshSize();
}

bool Window::TakeExposed() {
  return std::exchange(impl_->exposed, false);
}

void Window::SetVsync(bool vsync) {
  if (impl_->window != nullptr) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

void Window::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (impl_->window != nullptr) {
    // The drawable size is read back and not taken from the arguments: on a high-density screen a
    // 1280x720 window may have 2560x1440 pixels.
    SDL_SetWindowSize(impl_->window, width, height);
    impl_->RefreshSize();
  } else {
    impl_->width = width;
    impl_->height = height;
  }
}

void Window::MakeCurrent() {
  if (impl_->window != nullptr) {
    SDL_GL_MakeCurrent(impl_->window, impl_->glContext);
  } else {
    impl_->offscreen.MakeCurrent();
  }
}

void Window::SwapBuffers() {
  if (impl_->window != nullptr) SDL_GL_SwapWindow(impl_->window);
}

// The queue is drained to its end even after SDL_QUIT. Only the call that takes the quit event
// returns false; the next one starts from true again, so the caller must act on it.
bool Window::PumpEvents() {
  // An offscreen context leaves sdlVideo false: there is no queue to poll and the caller keeps
  // running.
  if (!impl_->sdlVideo) return true;
  bool keepRunning = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) keepRunning = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      impl_->RefreshSize();
    }
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
         event.window.event == SDL_WINDOWEVENT_RESTORED ||
         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      impl_->exposed = true;
    }
    // Auto-repeat is dropped, so holding a key reports it once. An empty std::function would throw
    // when called, hence the test.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && impl_->keyListener) {
      // SDL keeps the name valid only until its next SDL_GetKeyName call; a listener that needs it
      // longer must copy it.
      impl_->keyListener(SDL_GetKeyName(event.key.keysym.sym));
    }
    // Runs after the size update, so a listener sees the new width() and height(). The pointer is
    // to a local event and is valid only during the call.
    if (impl_->listener) impl_->listener(&event);
  }
  return keepRunning;
}

void Window::SetEventListener(std::function<void(const void* rawEvent)> listener) {
  impl_->listener = std::move(listener);
}

}  // namespace fc

namespace fc {

void Window::SetKeyListener(std::function<void(std::string_view keyName)> listener) {
  impl_->keyListener = std::move(listener);
}

bool Window::SetClipboardText(const std::string& text) {
  if (!impl_->open || impl_->isOffscreen || !impl_->sdlVideo) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

bool Window::OpenUrl(const std::string& url) {
  if (!impl_->open || impl_->isOffscreen || !impl_->sdlVideo) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace fc
