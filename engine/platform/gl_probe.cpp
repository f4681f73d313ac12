/*
 * Tries once to make an offscreen GL context and remembers the outcome, with the reason for a
 * failure, for both queries.
 */
#include "engine/platform/gl_probe.hpp"

#include "engine/platform/egl_offscreen_context.hpp"

namespace fc {

namespace {

struct ProbeResult {
  bool available = false;
  std::string reason;
};

const ProbeResult& Probe() {
  static const ProbeResult result = [] {
    ProbeResult probe;
    // Local to the lambda, so the trial context is gone before any caller sees the result.
    EglOffscreenContext context;
    std::string error;
    probe.available = context.Create(error);
    if (!probe.available) probe.reason = error;
    return probe;
  }();
  return result;
}

}  // namespace

bool GlProbe::Available() {
  return Probe().available;
}

const std::string& GlProbe::reason() {
  return Probe().reason;
}

}  // namespace fc
