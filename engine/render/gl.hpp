#pragma once

// The one place the render backend pulls in GL; public headers never include it.
#include <epoxy/gl.h>
