#pragma once

namespace fc {

class Scene;

// A subsystem the engine steps at fixed points of the frame (physics, tweens, audio, rendering, input).
// See docs/frame-order.md for where each hook runs and why.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before time advances: read devices, feed the UI and the touch controls.
  virtual void OnFrameBegin() {}
  // Once per fixed step, after the components' own physics steps.
  virtual void OnPhysicsStep(float /*dt*/) {}
  // After timed calls, just before the work other threads posted runs on the main thread: a system
  // whose own thread posts such work finishes the frame's share of it here.
  virtual void OnHandOver() {}
  // After the hand-overs: tweens, animation, particles, audio bookkeeping.
  virtual void OnAnimate() {}
  // Last: draw and present.
  virtual void OnRender() {}
  // A scene is about to be unloaded (its objects still exist) / a scene was loaded and activated.
  virtual void OnSceneUnload(Scene& /*scene*/) {}
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

}  // namespace fc
