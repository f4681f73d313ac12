#pragma once

#include <string>

namespace fc {

// Whether this machine can make any GL context (window or offscreen). Tests ask it so they can skip with
// a reason instead of failing on a machine without GL.
class GlProbe {
 public:
  // Tries once per process; later calls return the remembered answer.
  static bool Available();
  // Why the last probe failed; empty when GL is available.
  static const std::string& reason();
};

}  // namespace fc
