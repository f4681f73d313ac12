/* SDL's configuration for the game in a browser: SDL's own browser configuration without the parts
   the game does not use. The game draws through its own GL renderer and plays sound through OpenAL,
   it loads no shared objects, and it asks for no battery state. SDL has no sensors in a browser: its
   dummy driver finds none, so the game offers no tilt steering there. */
#ifndef FIRECREW_SDL_CONFIG_H
#define FIRECREW_SDL_CONFIG_H

#include "SDL_config_emscripten.h"

#undef SDL_AUDIO_DRIVER_DISK
#undef SDL_AUDIO_DRIVER_DUMMY
#undef SDL_AUDIO_DRIVER_EMSCRIPTEN
#define SDL_AUDIO_DISABLED 1

#undef SDL_VIDEO_RENDER_OGL_ES2
#define SDL_RENDER_DISABLED 1

#undef SDL_LOADSO_DLOPEN
#define SDL_LOADSO_DISABLED 1

#undef SDL_POWER_EMSCRIPTEN
#define SDL_POWER_DISABLED 1

#endif
