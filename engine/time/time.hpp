#pragma once

#include <cstdint>

namespace fc {

// Real (unscaled) and game (scaled) time of the running engine, and the fixed physics clock.
// All in seconds. The engine advances it once per frame; game code only reads it and sets the scale.
class Time {
 public:
  // Physics runs on this fixed step of game time.
  static constexpr double kFixedDeltaTime = 0.02;

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  // Inside a physics step: the fixed clock and the fixed step; elsewhere as above.
  double fixedTime() const { return fixedTime_; }
  float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
  bool inPhysicsStep() const { return inPhysicsStep_; }
  uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // While the app is covered (a full-screen ad, the system taking the screen) game time stands still
  // whatever the time scale, and real time goes on. Apart from the scale, so that neither undoes the
  // other: a scene load that resets the scale does not end the cover.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // A frame longer than this (a stall, a debugger break) counts as this long, which also bounds the
  // number of physics steps one frame can run.
  double maximumDeltaTime = 1.0 / 3.0;
  // Frames per second the live loop aims at; 0 or less means as fast as the display allows.
  int targetFrameRate = 60;

  // Runtime use: start a frame that took realDelta seconds of real time.
  void BeginFrame(double realDelta);
  // Runtime use: true while one more fixed step is due in this frame; each true advances the fixed clock.
  bool NextPhysicsStep();
  void EndPhysicsSteps() { inPhysicsStep_ = false; }
  void EndFrame() {
    ++frameCount_;
    inFrame_ = false;
  }
  // True between BeginFrame and EndFrame.
  bool inFrame() const { return inFrame_; }
  int maxPhysicsStepsPerFrame() const;

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double fixedTime_ = 0.0;
  double timeScale_ = 1.0;
  bool paused_ = false;
  int stepsThisFrame_ = 0;
  bool inPhysicsStep_ = false;
  bool inFrame_ = false;
  uint64_t frameCount_ = 0;
};

}  // namespace fc
