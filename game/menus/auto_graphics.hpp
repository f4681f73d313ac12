#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The graphics level, chosen once by measuring the first world start: three seconds at a 60 frames a
// second target, then the mean of the per-frame rates decides high (40 and up), medium (30 and up) or
// low, and the game runs at a 30 target from then on. The level trades view distance, anti-aliasing,
// shadows and post-processing for speed; on other platforms than Android only the view distance.
class AutoGraphics final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<AutoGraphics>& r);

  static constexpr const char* kObjectName = "AutoGraphics";
  static constexpr float kMeasureSeconds = 3.0f;
  static constexpr int kMeasuringFrameRate = 60;
  static constexpr int kPlayingFrameRate = 30;

  // Called when a world's camera manager is created.
  static void StartAutoGraphics();
  // Applies a level (-1 low, 0 medium, 1 high) to the renderer; any other value changes nothing.
  static void SetGraphics(int level);
  // The level an average frame rate earns.
  static int LevelFor(float averageFps);

  void OnFrame();
  // The decision after the measurement: stores and applies the level once.
  void SetAutoGraphics();

  float averageFps() const { return aFps; }
  // The frame rate the live loop aims at now (scripts read it).
  static int TargetFrameRate();

 private:
  float fps = 0.0f;
  int fpsC = 0;
  float aFps = 0.0f;
};

}  // namespace game
