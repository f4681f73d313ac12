/*
 * Collects one frame's measurements into a record and writes it as a row of text. RecordOf takes
 * what the engine and renderer measured, the caller adds its own times, and Write formats the
 * result. Without an open file Write does nothing, so callers need not check first.
 */
#include "app/frame_log.hpp"

#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/runtime/runtime.hpp"

namespace firecrew {

FrameRecord RecordOf(fc::Runtime& engine, const fc::RenderSystem* render) {
  FrameRecord r;
  const fc::FrameTimings& t = engine.lastFrameTimings();
  r.logicSeconds = t.logicSeconds;
  r.physicsSeconds = t.physicsSeconds;
  r.physicsSteps = t.physicsSteps;
  // Without a usable renderer the drawing fields keep their defaults: not drawn, zero counts,
  // scale 1.
  if (render == nullptr || !render->available()) return r;
  const fc::RenderFrameCost& cost = render->frameCost();
  r.drawSeconds = cost.drawSeconds;
  r.swapSeconds = cost.swapSeconds;
  r.drawn = cost.drawn;
  r.renderScale = cost.renderScale;
  // A frame not drawn drew nothing; the statistics still hold the last one drawn.
  if (!cost.drawn) return r;
  const fc::RenderStats& stats = render->stats();
  r.drawCalls = stats.drawCalls;
  r.triangles = stats.triangles;
  r.visibleItems = stats.visibleItems;
  r.culledItems = stats.culledItems;
  r.shadowCasters = stats.shadowCasters;
  r.particles = stats.particles;
  return r;
}

FrameLog::~FrameLog() {
  (void)Close();
}

// The names must match the values in Write in number and order; a new column needs a change in
// both.
const char* FrameLog::Header() {
  return "frame,time_s,frame_ms,logic_ms,physics_ms,physics_steps,draw_ms,swap_ms,wait_ms,drawn,draw_calls,"
         "triangles,visible,culled,shadow_casters,particles,render_scale";
}

bool FrameLog::Open(const std::string& path, std::string& error) {
  (void)Close();
  // Mode "w" empties an existing file, so a log holds one run.
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    error = "cannot write the frame log " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  std::fprintf(file_, "%s\n", Header());
  return true;
}

void FrameLog::Write(const FrameRecord& r) {
  if (file_ == nullptr) return;
  constexpr double ms = 1000.0;
  // Durations go out in milliseconds, 0.0167 s as 16.700, while the frame's time stays in seconds.
  std::fprintf(file_, "%lld,%.4f,%.3f,%.3f,%.3f,%d,%.3f,%.3f,%.3f,%d,%d,%d,%d,%d,%d,%d,%.3f\n", r.frame,
               r.time, r.frameSeconds * ms, r.logicSeconds * ms, r.physicsSeconds * ms, r.physicsSteps,
               r.drawSeconds * ms, r.swapSeconds * ms, r.waitSeconds * ms, r.drawn ? 1 : 0, r.drawCalls,
               r.triangles, r.visibleItems, r.culledItems, r.shadowCasters, r.particles, r.renderScale);
}

// A log that is not open counts as success, so Open and the destructor can call this at any time.
bool FrameLog::Close() {
  if (file_ == nullptr) return true;
  const bool ok = !std::ferror(file_) && std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok) fc::LogError("app", "the frame log " + path_ + " is incomplete: a line could not be written");
  return ok;
}

}  // namespace firecrew
