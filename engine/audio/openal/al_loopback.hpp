#pragma once

// The loopback extension (ALC_SOFT_loopback), with which tests render sound into memory. The web build's
// OpenAL, the toolchain's Web Audio binding, ships no extension header and no loopback devices; its names
// are declared here so the backend reads the same everywhere, and the extension query says at run time
// that there is none.
#include <AL/al.h>
#include <AL/alc.h>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#ifndef ALC_SOFT_loopback
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean (*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif
