#pragma once

namespace fc {

// What the last frame cost, for the developer overlay and the benchmarks.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int particles = 0;
  // Items that passed the layer and frustum tests / that were thrown away.
  int visibleItems = 0;
  int culledItems = 0;
  int shadowCasters = 0;
  // Times the sun's depth of the casters standing still was drawn anew.
  int stillShadowRedraws = 0;
};

}  // namespace fc
