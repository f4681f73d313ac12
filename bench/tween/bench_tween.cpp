/*
 * Measures what 10,000 running tweens add to an engine frame. One shared routine creates the
 * objects, gives each the tween its load asks for and then times whole frames at a fixed step. The
 * load without tweens still creates the objects, so subtracting its time from another run's leaves
 * roughly the cost of the tweens and what they touch. The loops and the very long delays keep the
 * work from running out while the timing lasts.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"

namespace {

constexpr int kTweens = 10000;

enum class Load { none, move, alpha, mixed, delayedCalls };

// One frame of a headless engine holding 10,000 objects, with one endless tween on each (or none, for
// the cost of the frame itself). Endless ping-pongs keep the count steady for the whole run.
void RunFrames(benchmark::State& state, Load load) {
  fc::SetInfoLogging(false);
  fc::Engine engine;
  fc::Tweens& tweens = fc::Tweens::Of(engine);
  for (int i = 0; i < kTweens; ++i) {
    fc::GameObject* go = engine.CreateObject("Tweened");
    const float f = static_cast<float>(i);
    switch (load) {
      case Load::none:
        break;
      case Load::move:
        // Durations grow from 1 s for the first object to almost 2 s for the last, so the tweens
        // drift apart and do not all turn round in the same frame.
        fc::Tween::Move(go, {f, 1.0f, 0.0f}, 1.0f + f * 1e-4f)
            .SetEase(fc::Ease::easeInOutSine)
            .SetLoopPingPong();
        break;
      case Load::alpha:
        fc::Tween::Alpha(go->AddComponent<fc::CanvasGroup>(), 0.0f, 0.25f)
            .SetIgnoreTimeScale()
            .SetLoopPingPong()
            .SetEase(fc::Ease::easeInSine);
        break;
      // Split by index into four equal groups of 2,500.
      case Load::mixed:
        // What a busy screen mixes: moves, scales, turns and color callbacks.
        switch (i % 4) {
          case 0:
            fc::Tween::MoveLocalY(go, 1.0f, 1.5f).SetLoopPingPong();
            break;
          case 1:
            fc::Tween::Scale(go, glm::vec3(1.25f), 0.3f).SetLoopPingPong().SetEase(fc::Ease::easeOutBack);
            break;
          case 2:
            // A full turn restarted each time; it ends where it began, so the restart shows no
            // jump.
            fc::Tween::RotateAround(go, {0, 1, 0}, 360.0f, 2.0f).SetLoopClamp();
            break;
          default:
            fc::Tween::ColorValue(
                go, [](glm::vec4 c) { benchmark::DoNotOptimize(c); }, glm::vec4(1.0f), glm::vec4(0.0f), 0.5f)
                .SetLoopPingPong();
            break;
        }
        break;
      // A delay of a million seconds is 60 million frames at this step, so the calls stay pending
      // and the empty callback costs nothing.
      case Load::delayedCalls:
        // Waiting calls cost a clock check each per frame.
        fc::Tween::DelayedCall(go, 1e6f, [] {});
        break;
    }
  }
  // The engine is told 1/60 s passed however long the frame really took, so tween progress depends
  // only on the iteration count.
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
  // Read after the loop, so a count that differs from the number created shows that tweens ended
  // during the run.
  state.counters["tweens"] = static_cast<double>(tweens.runningCount());
}

void BM_FrameWithoutTweens(benchmark::State& state) {
  RunFrames(state, Load::none);
}
void BM_Frame10kMoveTweens(benchmark::State& state) {
  RunFrames(state, Load::move);
}
void BM_Frame10kAlphaTweens(benchmark::State& state) {
  RunFrames(state, Load::alpha);
}
void BM_Frame10kMixedTweens(benchmark::State& state) {
  RunFrames(state, Load::mixed);
}
void BM_Frame10kWaitingDelayedCalls(benchmark::State& state) {
  RunFrames(state, Load::delayedCalls);
}

BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10kMoveTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10kAlphaTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10kMixedTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10kWaitingDelayedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
