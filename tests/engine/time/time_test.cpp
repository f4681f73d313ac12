/*
 * Runs an engine frame by frame and checks which clock drives what: physics steps, timed calls and
 * game-second waits follow scaled game time, while RealSeconds follows unscaled time. A time scale
 * of 0.0001 plays the pause. Timed calls and routines are started on the fixture's holder
 * component, and several tests check that they end with it. The counters live in the test body and
 * are written by reference while the frames run.
 */
#include "engine/time/routine.hpp"
#include "support/engine_fixture.hpp"

namespace fc::test {
namespace {

struct Holder : Component {};

class TimeTest : public EngineTest {
 protected:
  Holder* holder = engine.CreateObject("H")->AddComponent<Holder>();
};

TEST_F(TimeTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
  engine.time().SetTimeScale(0.5f);
  Seconds(1.0);
  EXPECT_NEAR(engine.time().unscaledTime(), 1.0, 1e-6);
  EXPECT_NEAR(engine.time().time(), 0.5, 1e-6);
}

TEST_F(TimeTest, PhysicsStepsFollowGameTimeAndAreBoundedPerFrame) {
  int steps = 0;
  struct Stepper : Component {
    int* steps;
    void OnPhysicsStep() { ++*steps; }
  };
  // The pointer is set before any frame runs, because OnPhysicsStep writes through it.
  engine.CreateObject("S")->AddComponent<Stepper>()->steps = &steps;
  Seconds(1.0);
  // 50 steps a second make a step 0.02 s long, so the clamped third of a second below holds 0.333
  // / 0.02 = 16 whole steps.
  EXPECT_EQ(steps, 50);
  steps = 0;
  engine.RunFrame(5.0);  // a stall counts as a third of a second at most
  EXPECT_LE(steps, engine.time().maxPhysicsStepsPerFrame());
  EXPECT_GE(steps, 16);
  steps = 0;
  engine.time().SetTimeScale(0.0001f);
  Seconds(2.0);
  EXPECT_EQ(steps, 0) << "the pause's scale freezes physics";
}

// A stalled frame (a debugger, a slow load) counts as a third of a second of game time at most, so the
// game does not leap ahead: countdowns, timed calls and routines see the clamped step, real time the
// whole stall.
TEST_F(TimeTest, AStalledFrameAdvancesGameTimeByTheClampOnly) {
  int calls = 0;
  holder->Invoke([&] { ++calls; }, 1.0f);
  Frames(1);
  const double before = engine.time().time();
  const double realBefore = engine.time().unscaledTime();
  engine.RunFrame(5.0);
  EXPECT_NEAR(engine.time().deltaTime(), engine.time().maximumDeltaTime, 1e-6);
  EXPECT_NEAR(engine.time().time() - before, engine.time().maximumDeltaTime, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime() - realBefore, 5.0, 1e-9);
  EXPECT_EQ(calls, 0) << "a call due in a second ran in a clamped frame";
}

TEST_F(TimeTest, TimedCallsRunOnGameTimeAndFreezeUnderThePauseScale) {
  int once = 0, repeats = 0;
  holder->Invoke([&] { ++once; }, 0.5f);
  holder->InvokeRepeating([&] { ++repeats; }, 0.1f, 0.25f);
  EXPECT_TRUE(holder->IsInvoking());
  Seconds(0.4);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeats, 2);  // 0.1, 0.35
  engine.time().SetTimeScale(0.0001f);
  Seconds(3.0);
  EXPECT_EQ(once, 0) << "frozen while paused";
  EXPECT_EQ(repeats, 2);
  engine.time().SetTimeScale(1.0f);
  // Game time reaches about 0.6 s: past the single call at 0.5 s and up to the third repeat at 0.1
  // + 2 * 0.25 s.
  Seconds(0.2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 3);
  holder->CancelInvoke();
  EXPECT_FALSE(holder->IsInvoking());
  Seconds(1.0);
  EXPECT_EQ(repeats, 3);
}

TEST_F(TimeTest, TimedCallsGoWithTheirComponent) {
  int calls = 0;
  holder->Invoke([&] { ++calls; }, 0.1f);
  engine.Destroy(&holder->gameObject());
  Seconds(0.5);
  EXPECT_EQ(calls, 0);
}

// Started at 0, this ticks at game seconds 1, 2 and 3, then needs half a real second, a frame and
// a physics step before it counts as done. The references must outlive the routine.
Routine Countdown(int& ticks, int& done, Engine& engine) {
  for (int i = 0; i < 3; ++i) {
    co_await Seconds{1.0};
    ++ticks;
  }
  co_await RealSeconds{0.5};
  co_await NextFrame{};
  co_await NextPhysicsStep{};
  (void)engine;
  ++done;
}

TEST_F(TimeTest, RoutineWaitsGameSecondsRealSecondsFramesAndPhysicsSteps) {
  int ticks = 0, done = 0;
  holder->StartRoutine(Countdown(ticks, done, engine));
  Seconds(2.5);
  EXPECT_EQ(ticks, 2);
  engine.time().SetTimeScale(0.0001f);
  Seconds(5.0);
  EXPECT_EQ(ticks, 2) << "game seconds freeze under the pause scale";
  engine.time().SetTimeScale(1.0f);
  Seconds(0.6);
  EXPECT_EQ(ticks, 3);
  Seconds(0.6);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

Routine RealTimeOnly(int& done) {
  co_await RealSeconds{1.0};
  ++done;
}

TEST_F(TimeTest, RealSecondsRunWhilePaused) {
  int done = 0;
  engine.time().SetTimeScale(0.0001f);
  holder->StartRoutine(RealTimeOnly(done));
  Seconds(1.05);
  EXPECT_EQ(done, 1);
}

Routine Forever(int& ticks) {
  for (;;) {
    co_await NextFrame{};
    ++ticks;
  }
}

TEST_F(TimeTest, DeactivationAndDestructionEndRoutines) {
  int ticks = 0;
  holder->StartRoutine(Forever(ticks));
  Frames(3);
  EXPECT_EQ(ticks, 3);
  holder->gameObject().SetActive(false);
  holder->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks, 3) << "deactivation stopped it for good";
  holder->StartRoutine(Forever(ticks));
  // The destroy does not stop the routine at once: it still gets its turn in the next frame, which
  // takes ticks from 3 to 4.
  engine.Destroy(&holder->gameObject());
  Frames(3);
  EXPECT_EQ(ticks, 4) << "ran in the frame of the destroy, then ended";
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// SetActive(false) is called from inside the running body, which still goes on to the next
// co_await. The routine may be ended only once it is suspended there, so the increment is never
// reached.
Routine DeactivatesItself(GameObject& go, int& after) {
  co_await NextFrame{};
  go.SetActive(false);
  co_await NextFrame{};
  ++after;
}

TEST_F(TimeTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
  int after = 0;
  holder->StartRoutine(DeactivatesItself(holder->gameObject(), after));
  Frames(4);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

}  // namespace
}  // namespace fc::test
