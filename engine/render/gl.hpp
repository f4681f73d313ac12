#pragma once

// The one place the render backend pulls in GL; public headers never include it.
#ifdef __EMSCRIPTEN__
// The browser's WebGL 2 is GL ES 3.0; the toolchain links its functions directly.
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace fc {

// Desktop GL 3.3 core or GL ES 3.0 (also WebGL 2): the shaders' first line differs.
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace fc
