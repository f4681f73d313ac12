/*
 * Makes a GL context without a window through EGL and keeps its handles for later calls. Create
 * opens a display, tries one GL dialect after another, and stores the context, surface and flavour
 * only once eglMakeCurrent has succeeded; a failed attempt frees what it made. A null display_
 * marks the empty state, in which Destroy and MakeCurrent do nothing.
 */
#include "engine/platform/egl_offscreen_context.hpp"

#include <epoxy/egl.h>

namespace fc {

namespace {

// Either path returns a display that is already initialised. surfaceless tells the caller whether
// it can do without a pbuffer.
EGLDisplay OpenDisplay(bool& surfaceless) {
  surfaceless = false;
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // eglGetProcAddress may return a pointer even for a function the driver does not support, so the
  // display and eglInitialize are checked as well before this path is taken.
  if (getPlatformDisplay != nullptr) {
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
      surfaceless = true;
      return display;
    }
  }
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  return EGL_NO_DISPLAY;
}

}  // namespace

EglOffscreenContext::~EglOffscreenContext() {
  Destroy();
}

bool EglOffscreenContext::Create(std::string& error) {
  Destroy();
  bool surfaceless = false;
  EGLDisplay display = OpenDisplay(surfaceless);
  if (display == EGL_NO_DISPLAY) {
    error = "no EGL display (surfaceless or default)";
    return false;
  }
  // Stored before the attempts, because Destroy at the end of a failed Create returns early while
  // display_ is null.
  display_ = display;

  // GL ES 3.0 is what the game targets; desktop GL 3.3 core is the fallback for drivers without ES.
  struct Attempt {
    EGLenum api;
    EGLint renderable;
    GlFlavour flavour;
    // Attribute and value pairs ended by EGL_NONE; the longer list fills 7 of the 9 slots.
    EGLint context[9];
  };
  const Attempt attempts[] = {
      {EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, GlFlavour::Es3, {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE}},
      {EGL_OPENGL_API,
       EGL_OPENGL_BIT,
       GlFlavour::Core33,
       {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE}},
  };
  for (const Attempt& attempt : attempts) {
    // eglCreateContext makes a context for the API bound last on this thread, so the binding comes
    // first.
    if (!eglBindAPI(attempt.api)) continue;
    // A surface type of 0 accepts any config. Leaving the attribute out would make EGL ask for
    // window support, its default.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    surfaceless ? 0 : EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    attempt.renderable,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, hence the separate test of count.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) continue;
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attempt.context);
    if (context == EGL_NO_CONTEXT) continue;
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
      const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
      surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
      if (surface == EGL_NO_SURFACE) {
        eglDestroyContext(display, context);
        continue;
      }
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
      if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
      eglDestroyContext(display, context);
      continue;
    }
    context_ = context;
    surface_ = surface;
    flavour_ = attempt.flavour;
    return true;
  }
  error = "EGL display has neither a GL ES 3.0 nor a GL 3.3 core context";
  Destroy();
  return false;
}

void EglOffscreenContext::Destroy() {
  if (display_ == nullptr) return;
  EGLDisplay display = static_cast<EGLDisplay>(display_);
  // A context that is still current is only marked for deletion, so it is released before it is
  // destroyed.
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_ != nullptr) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
  if (context_ != nullptr) eglDestroyContext(display, static_cast<EGLContext>(context_));
  // The display is shared process-wide by EGL; terminating it would pull it from under other contexts.
  display_ = nullptr;
  context_ = nullptr;
  surface_ = nullptr;
  flavour_ = GlFlavour::None;
}

void EglOffscreenContext::MakeCurrent() {
  if (display_ == nullptr) return;
  eglMakeCurrent(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface_),
                 static_cast<EGLSurface>(surface_), static_cast<EGLContext>(context_));
}

}  // namespace fc
