#pragma once

#include "engine/runtime/runtime.hpp"

namespace fc {

// The runtime with everything the engine offers installed: every engine type registered for data and
// scripts, and the standard systems (input, physics, tweens, audio) in the frame's order. This is the
// top layer: it sees every layer below, and nothing below sees it.
class Engine : public Runtime {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();

  // The running engine; nullptr when there is none (or when a bare Runtime runs, as in physics tests).
  static Engine* Current();
};

}  // namespace fc
