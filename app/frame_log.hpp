#pragma once

#include <cstdio>
#include <string>

namespace fc {
class Runtime;
class RenderSystem;
}  // namespace fc

namespace firecrew {

// One frame as the game measured it: where its time went and what it drew. Times in seconds.
struct FrameRecord {
  long long frame = 0;
  double time = 0.0;          // real time since the run started, at the end of the frame
  double frameSeconds = 0.0;  // from the start of this frame to the start of the next one
  double logicSeconds = 0.0;  // game and engine steps outside physics
  double physicsSeconds = 0.0;
  int physicsSteps = 0;
  double drawSeconds = 0.0;  // building and submitting the draw calls
  double swapSeconds = 0.0;  // waiting for the picture to be shown
  double waitSeconds = 0.0;  // sleeping to hold the target frame rate
  bool drawn = false;        // false: nothing on screen changed, so nothing was drawn
  int drawCalls = 0;
  int triangles = 0;
  int visibleItems = 0;
  int culledItems = 0;
  int shadowCasters = 0;
  int particles = 0;
  float renderScale = 1.0f;
};

// The last frame's parts and draw statistics as the engine measured them (without a renderer, nothing
// drawn); the caller fills in the frame number and the times it measures itself.
FrameRecord RecordOf(fc::Runtime& engine, const fc::RenderSystem* render);

// Writes one line a frame as comma-separated values under a header line, for a spreadsheet or a plot.
class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // False with the reason when the file cannot be written.
  [[nodiscard]] bool Open(const std::string& path, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  void Write(const FrameRecord& r);
  // False when a line could not be written (a full disk); the reason is logged once.
  bool Close();

  static const char* Header();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace firecrew
