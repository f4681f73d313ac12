/*
 * Runs tweens on a live engine and compares the objects they change with values worked out by
 * hand. The static Tween calls start a tween and return a handle, whose modifiers set delay,
 * easing, loops, clock and callbacks before the first step. Time moves only when a test runs
 * frames through the fixture, so a change is read after a wait such as Seconds(0.5). The later
 * tests cover how tweens end: by completion, by cancelling, by destruction of the target, and from
 * inside their own callbacks. Callbacks capture locals of the test by reference, so those must
 * outlive the frames that run them.
 */
#include "engine/tween/tween.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/type_registry.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/engine_fixture.hpp"

namespace fc {
namespace {

constexpr float kNear = 1e-3f;

// All four components are compared, so readers of a single number spread it over the vector and
// readers of a vec3 pad it with zero.
void ExpectNear(glm::vec4 actual, glm::vec4 expected, float tolerance = kNear) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// Angles compared as orientations, so that 360 and 0 read the same.
void ExpectSameRotation(glm::quat a, glm::quat b) {
  // q and -q are the same orientation, so the sign of the dot product is dropped: 0° against 360°
  // gives -1, which counts as equal.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
}

class TweenTest : public test::EngineTest {
 protected:
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = engine.CreateObject(name);
    // With false the child keeps its local pose and takes its world place from the parent: under a
    // parent at (10, 0, 0) it starts at (10, 0, 0) in the world.
    if (parent) go->transform().SetParent(&parent->transform(), false);
    return go;
  }
  // Tween's static calls name no engine; this gives the tests the running count of the fixture's
  // own engine, where those calls show up.
  Tweens& tweens() { return Tweens::Of(engine); }
};

// One operation of the table: how to start it (1 s, linear) on a fresh object, and how to read what it
// changes, with the values expected halfway and at the end.
struct OperationCase {
  const char* name;
  // probe is for operations that hand values to a callback instead of changing the object. The
  // callback keeps a reference to it, so the caller's variable has to live as long as the tween.
  std::function<TweenHandle(GameObject& object, float& probe)> start;
  std::function<glm::vec4(GameObject& object, float probe)> read;
  glm::vec4 half;
  glm::vec4 end;
};

// The readers capture v3 and local by copy because they run after this function has returned.
// Halfway values assume a linear tween from the fresh object's state, such as scale 1 to 3 giving
// 2.
std::vector<OperationCase> Operations() {
  auto v3 = [](glm::vec3 v) { return glm::vec4(v, 0.0f); };
  auto local = [](GameObject& o) { return o.transform().localPosition(); };
  return {
      {"delayed call",
       [](GameObject&, float& calls) { return Tween::DelayedCall(1.0f, [&calls] { ++calls; }); },
       [](GameObject&, float calls) { return glm::vec4(calls); }, glm::vec4(0.0f), glm::vec4(1.0f)},
      {"canvas-group alpha",
       [](GameObject& o, float&) { return Tween::Alpha(o.AddComponent<CanvasGroup>(), 0.0f, 1.0f); },
       [](GameObject& o, float) { return glm::vec4(o.GetComponent<CanvasGroup>()->alpha); }, glm::vec4(0.5f),
       glm::vec4(0.0f)},
      {"scale", [](GameObject& o, float&) { return Tween::Scale(&o, glm::vec3(3.0f), 1.0f); },
       [=](GameObject& o, float) { return v3(o.transform().localScale()); }, v3(glm::vec3(2.0f)),
       v3(glm::vec3(3.0f))},
      // The object sits under a parent at (10, 0, 0): world and local moves must not be confused.
      {"move",
       [](GameObject& o, float&) {
         // Starts at the parent's (10, 0, 0), so halfway is (11, 2, 3). A move that took the
         // target as local would end at (22, 4, 6) in the world.
         return Tween::Move(&o, {12, 4, 6}, 1.0f);
       },
       [=](GameObject& o, float) { return v3(o.transform().position()); }, v3({11, 2, 3}), v3({12, 4, 6})},
      {"local move",
       [](GameObject& o, float&) {
         return Tween::MoveLocal(&o, {2, 4, 6}, 1.0f);
       },
       [=](GameObject& o, float) { return v3(local(o)); }, v3({1, 2, 3}), v3({2, 4, 6})},
      {"local height",
       [](GameObject& o, float&) {
         // Nonzero x and z show that the tween writes y alone and leaves the other two as they
         // were.
         o.transform().SetLocalPosition({5, 0, 7});
         return Tween::MoveLocalY(&o, 2.0f, 1.0f);
       },
       [=](GameObject& o, float) { return v3(local(o)); }, v3({5, 1, 7}), v3({5, 2, 7})},
      {"move of a UI element",
       [](GameObject& o, float&) {
         // The element needs its RectTransform before the tween starts, since the move is read
         // back from anchoredPosition.
         o.AddComponent<RectTransform>();
         return Tween::MoveAnchored(&o, {100, -400, 10}, 1.0f);
       },
       [=](GameObject& o, float) { return v3(o.GetComponent<RectTransform>()->anchoredPosition); },
       v3({50, -200, 5}), v3({100, -400, 10})},
      {"color value",
       [](GameObject& o, float& last) {
         // Green runs from 0 to 1 and so shows the progress; alpha is 1 at both ends and would
         // show nothing.
         return Tween::ColorValue(
             &o, [&last](glm::vec4 c) { last = c.g; }, {0, 0, 0, 1}, {1, 1, 1, 1}, 1.0f);
       },
       [](GameObject&, float last) { return glm::vec4(last); }, glm::vec4(0.5f), glm::vec4(1.0f)},
      {"value",
       [](GameObject& o, float& last) {
         return Tween::Value(
             &o, [&last](float x) { last = x; }, 10.0f, 20.0f, 1.0f);
       },
       [](GameObject&, float last) { return glm::vec4(last); }, glm::vec4(15.0f), glm::vec4(20.0f)},
  };
}

TEST_F(TweenTest, EveryOperationRunsOnGameTimeAndOnRealTime) {
  for (bool realTime : {false, true}) {
    for (const OperationCase& op : Operations()) {
      SCOPED_TRACE(std::string(op.name) + (realTime ? " on real time" : " on game time"));
      engine.NewEmptyScene("Test");
      // At scale 1 both clocks would agree, and the two passes of the outer loop could not be told
      // apart.
      engine.time().SetTimeScale(0.5f);
      GameObject* parent = Make("Parent");
      parent->transform().SetPosition({10, 0, 0});
      GameObject* object = Make("Object", parent);
      float probe = 0.0f;
      int completions = 0;
      TweenHandle h = op.start(*object, probe);
      // The clock is chosen after the tween was started, which still works because no frame has
      // run in between.
      h.SetOnComplete([&completions] { ++completions; }).SetIgnoreTimeScale(realTime);
      // At half speed a game-time tween needs two real seconds.
      const double run = realTime ? 1.0 : 2.0;
      Seconds(run / 2);
      ExpectNear(op.read(*object, probe), op.half);
      EXPECT_TRUE(h.IsRunning());
      Seconds(run / 2);
      ExpectNear(op.read(*object, probe), op.end);
      EXPECT_EQ(completions, 1);
      EXPECT_FALSE(h.IsRunning());
      // Keeps running past the end to catch a completion that is reported twice.
      Seconds(0.5);
      EXPECT_EQ(completions, 1);
    }
  }
}

TEST_F(TweenTest, RotationsFollowWorldLocalAndAngleRules) {
  // The parent is turned 30° about y, so world and local angles differ by 30°.
  GameObject* parent = Make("Parent");
  parent->transform().SetEulerAngles({0, 30, 0});
  GameObject* world = Make("World", parent);
  GameObject* local = Make("Local", parent);
  GameObject* spin = Make("Spin", parent);
  GameObject* shortWay = Make("Short");
  shortWay->transform().SetLocalEulerAngles({0, 350, 0});
  // World starts at the parent's 30°, so halfway to 90° it stands at 60°. Local starts at 0° under
  // that parent: 45° halfway, and 30° + 90° = 120° in the world at the end.
  Tween::Rotate(world, {0, 90, 0}, 1.0f);
  Tween::RotateLocal(local, {0, 90, 0}, 1.0f);
  // A single-axis turn runs through the angle as a number, the long way round: 359 * 0.5 = 179.5°.
  // The shortest path would go 1° backwards instead.
  Tween::RotateY(spin, 359.0f, 1.0f);
  Tween::RotateLocal(shortWay, {0, 10, 0}, 1.0f);
  Seconds(0.5);
  ExpectSameRotation(world->transform().rotation(), QuatFromEuler({0, 60, 0}));
  ExpectSameRotation(local->transform().localRotation(), QuatFromEuler({0, 45, 0}));
  EXPECT_NEAR(spin->transform().localEulerAngles().y, 179.5f, 0.01f);
  // 350° to 10° turns 20° forward, not 340° back.
  ExpectSameRotation(shortWay->transform().localRotation(), QuatFromEuler({0, 0, 0}));
  Seconds(0.5);
  ExpectSameRotation(world->transform().rotation(), QuatFromEuler({0, 90, 0}));
  ExpectSameRotation(local->transform().rotation(), QuatFromEuler({0, 120, 0}));
  EXPECT_NEAR(spin->transform().localEulerAngles().y, 359.0f, 0.01f);
}

TEST_F(TweenTest, RotateAroundAddsItsTurnInWorldOrLocalAxes) {
  const glm::quat start = QuatFromEuler({0, 90, 0});
  GameObject* world = Make("World");
  GameObject* local = Make("Local");
  GameObject* twice = Make("Twice");
  // The start is turned about another axis than the tween so that the order of the products
  // matters. From an unturned start, turn * start and start * turn would be equal and world and
  // local axes could not be told apart.
  world->transform().SetRotation(start);
  local->transform().SetRotation(start);
  Tween::RotateAround(world, {1, 0, 0}, 90.0f, 1.0f, Space::World);
  Tween::RotateAround(local, {1, 0, 0}, 90.0f, 1.0f, Space::Self);
  // Two turns about one axis add up instead of fighting.
  Tween::RotateAround(twice, {0, 1, 0}, 90.0f, 1.0f);
  Tween::RotateAround(twice, {0, 1, 0}, 90.0f, 1.0f);
  Seconds(1.0);
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  ExpectSameRotation(world->transform().rotation(), turn * start);
  ExpectSameRotation(local->transform().rotation(), start * turn);
  ExpectSameRotation(twice->transform().rotation(), QuatFromEuler({0, 180, 0}));
}

TEST_F(TweenTest, UiColorReachesTheImageAndEveryImageBelowIt) {
  GameObject* panel = Make("Panel");
  GameObject* button = Make("Button", panel);
  GameObject* icon = Make("Icon", button);
  for (GameObject* o : {panel, button, icon}) o->AddComponent<Image>();
  // An inactive descendant still takes the color, so that it matches when shown.
  icon->SetActive(false);
  // The images start white, so halfway to (1, 0, 0, 0.5) green and blue read 0.5 and alpha 0.75.
  Tween::Color(panel, {1, 0, 0, 0.5f}, 1.0f);
  Seconds(0.5);
  for (GameObject* o : {panel, button, icon})
    ExpectNear(o->GetComponent<Image>()->color, {1, 0.5f, 0.5f, 0.75f});
  Seconds(0.5);
  for (GameObject* o : {panel, button, icon}) ExpectNear(o->GetComponent<Image>()->color, {1, 0, 0, 0.5f});
}

TEST_F(TweenTest, DelayedColorReachesItsTargetOnRealTimeWhileThePauseHoldsGameTime) {
  // As a paused HUD does it: 1.5 s of delay and a 0.15 s color change, at a time scale of 0.0001.
  engine.time().SetTimeScale(0.0001f);
  // Moves the clocks off zero first, so a delay counted from the engine's start instead of the
  // tween's would end too early and fail the check at 1.5 s.
  Frames(7);
  GameObject* badge = Make("Badge");
  Image* image = badge->AddComponent<Image>();
  image->color = {1, 1, 1, 1};
  const glm::vec4 target{0, 1, 0, 1};
  Tween::ColorValue(
      badge, [image](glm::vec4 c) { image->color = c; }, image->color, target, 0.15f)
      .SetDelay(1.5f)
      .SetIgnoreTimeScale();
  GameObject* panel = Make("Panel");
  panel->AddComponent<Image>();
  Tween::Color(panel, target, 0.15f).SetDelay(1.5f).SetIgnoreTimeScale();
  Seconds(1.5);
  ExpectNear(image->color, {1, 1, 1, 1});
  // Stops one frame of 1/60 s short of the end: 0.133 of 0.15 s is done, which leaves red at about
  // 0.11. The next frame must land exactly on the target.
  Seconds(0.15 - 1.0 / 60.0);
  EXPECT_GT(image->color.r, 0.05f);
  Frames(1);
  ExpectNear(image->color, target);
  ExpectNear(panel->GetComponent<Image>()->color, target);
  EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, DelayEaseFromAndUpdateModifiers) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  GameObject* c = Make("C");
  CanvasGroup* late = a->AddComponent<CanvasGroup>();
  CanvasGroup* given = b->AddComponent<CanvasGroup>();
  CanvasGroup* eased = c->AddComponent<CanvasGroup>();
  std::vector<float> progress;
  Tween::Alpha(late, 0.0f, 1.0f).SetDelay(1.0f);
  // The given start is not applied while the delay runs: alpha stays at 1 until then, jumps to 0.8
  // and is halfway to 0, at 0.4, after 1.5 s.
  Tween::Alpha(given, 0.0f, 1.0f).SetFrom(0.8f).SetDelay(1.0f);
  Tween::Alpha(eased, 1.0f, 1.0f).SetFrom(0.0f).SetEase(Ease::easeInSine).SetOnUpdate([&](float v) {
    progress.push_back(v);
  });
  Seconds(0.5);
  // Other code changes the alpha during the delay: the start is read only when the tween starts.
  late->alpha = 0.4f;
  EXPECT_NEAR(given->alpha, 1.0f, kNear);
  EXPECT_NEAR(eased->alpha, 1.0f - std::sqrt(0.5f), kNear);
  Seconds(1.0);
  // Read at its start the alpha was 0.4, so half a second into the fade it is 0.2; a value stored
  // at creation would give 0.5.
  EXPECT_NEAR(late->alpha, 0.2f, kNear);
  EXPECT_NEAR(given->alpha, 0.4f, kNear);
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
}

TEST_F(TweenTest, PingPongRunsItsCyclesThereAndBackThenCompletes) {
  GameObject* star = Make("Star");
  int completions = 0;
  double completedAt = -1.0;
  // One ping-pong cycle is a leg there and a leg back, so two cycles are four legs of 0.5 s. The
  // tween completes once, after 2 s, back at its starting scale of 1.
  TweenHandle h = Tween::Scale(star, glm::vec3(2.0f), 0.5f).SetLoopPingPong(2).SetOnComplete([&] {
    ++completions;
    completedAt = engine.time().time();
  });
  auto scale = [&] { return star->transform().localScale().x; };
  Seconds(0.25);
  EXPECT_NEAR(scale(), 1.5f, kNear);
  Seconds(0.25);
  EXPECT_NEAR(scale(), 2.0f, kNear);
  Seconds(0.25);
  EXPECT_NEAR(scale(), 1.5f, kNear);
  Seconds(0.25);
  EXPECT_NEAR(scale(), 1.0f, kNear);
  Seconds(0.5);
  EXPECT_NEAR(scale(), 2.0f, kNear);
  EXPECT_EQ(completions, 0);
  Seconds(0.5);
  EXPECT_NEAR(scale(), 1.0f, kNear);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(completedAt, 2.0, 1e-6);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TweenTest, RestartLoopRunsItsCountFromTheStartEachTime) {
  GameObject* holder = Make("Holder");
  int completions = 0;
  // Three runs of 0.5 s make 1.5 s. At 0.75 s and at 1.25 s the second and third runs are halfway,
  // and the last one stays on the target.
  Tween::MoveLocalY(holder, 1.0f, 0.5f).SetLoopClamp(3).SetOnComplete([&] { ++completions; });
  Seconds(0.75);
  EXPECT_NEAR(holder->transform().localPosition().y, 0.5f, kNear);
  Seconds(0.5);
  EXPECT_NEAR(holder->transform().localPosition().y, 0.5f, kNear);
  EXPECT_EQ(completions, 0);
  Seconds(0.25);
  EXPECT_NEAR(holder->transform().localPosition().y, 1.0f, kNear);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  GameObject* marker = Make("Marker");
  GameObject* pulse = Make("Pulse");
  GameObject* spin = Make("Spin");
  int completions = 0;
  auto done = [&] { ++completions; };
  // A loop type set without a count repeats without end, as does a count of 0 in the two tweens
  // below.
  TweenHandle restart =
      Tween::RotateY(marker, 359.0f, 1.0f).SetLoopType(TweenLoop::clamp).SetOnComplete(done);
  TweenHandle bounce =
      Tween::MoveLocalY(pulse, 1.0f, 1.5f).SetFrom(-1.0f).SetLoopPingPong(0).SetOnComplete(done);
  TweenHandle turn = Tween::RotateAround(spin, {0, 1, 0}, 360.0f, 2.0f).SetLoopClamp(0).SetOnComplete(done);
  Seconds(100.25);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(restart.IsRunning());
  EXPECT_TRUE(bounce.IsRunning());
  EXPECT_TRUE(turn.IsRunning());
  // 100.25 s is a quarter into a restart, and 1.25 s into ping-pong leg 66, which goes up (even legs do).
  EXPECT_NEAR(marker->transform().localEulerAngles().y, 89.75f, 0.01f);
  EXPECT_NEAR(pulse->transform().localPosition().y, -1.0f + 2.0f * (1.25f / 1.5f), kNear);
  // Fifty turns of 2 s take 100 s; the remaining 0.25 s is an eighth of a turn, 45°.
  ExpectSameRotation(spin->transform().rotation(), QuatFromEuler({0, 45, 0}));
}

TEST_F(TweenTest, CancelAllDropsRunningTweensAndPendingDelayedCalls) {
  GameObject* panel = Make("Panel");
  std::vector<std::string> ran;
  Tween::DelayedCall(0.5f, [&] { ran.push_back("game"); });
  Tween::DelayedCall(0.5f, [&] { ran.push_back("real"); }).SetIgnoreTimeScale();
  Tween::Alpha(panel->AddComponent<CanvasGroup>(), 0.0f, 1.0f).SetOnComplete([&] { ran.push_back("fade"); });
  Seconds(0.2);
  Tween::CancelAll();
  EXPECT_EQ(tweens().runningCount(), 0u);
  Seconds(2.0);
  EXPECT_TRUE(ran.empty());
  // Cancelling leaves the value where it was, neither restored nor moved to the target: 0.2 s into
  // the fade that is 0.8. The tolerance covers about one frame of the fade.
  EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha, 0.8f, 0.02f);
}

TEST_F(TweenTest, CancelAllFromAnActionStopsLaterCallsButNotTweensStartedAfterIt) {
  // A level change cancels everything, then fades its own overlay in; calls due in the same frame stay dead.
  GameObject* overlay = Make("Overlay");
  CanvasGroup* group = overlay->AddComponent<CanvasGroup>();
  group->alpha = 0.0f;
  std::vector<std::string> ran;
  // CancelAll comes before the new fade, which it would otherwise drop too. The action's own tween
  // is among those cancelled, yet its body goes on and still uses what it captured. The fade ends
  // near 0.75 s, well past the time of both dropped calls.
  Tween::DelayedCall(0.5f, [&] {
    ran.push_back("load");
    Tween::CancelAll();
    Tween::Alpha(group, 1.0f, 0.25f).SetOnComplete([&] { ran.push_back("shown"); });
  });
  Tween::DelayedCall(0.5f, [&] { ran.push_back("stale"); });
  Tween::DelayedCall(0.6f, [&] { ran.push_back("later"); });
  Seconds(1.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"load", "shown"}));
  EXPECT_NEAR(group->alpha, 1.0f, kNear);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  GameObject* gone = Make("Gone");
  GameObject* keeps = Make("Keeps");
  GameObject* owner = Make("Owner");
  int calls = 0;
  auto count = [&] { ++calls; };
  Tween::Move(gone, {5, 0, 0}, 1.0f).SetOnComplete(count);
  CanvasGroup* group = keeps->AddComponent<CanvasGroup>();
  Tween::Alpha(group, 0.0f, 1.0f).SetOnComplete(count);
  Tween::DelayedCall(owner, 1.0f, count);
  // The delay keeps this tween silent until 0.8 s, after the owner is destroyed at 0.5 s; without
  // it the steps before that would already have raised the count.
  Tween::Value(
      owner, [&](float) { ++calls; }, 0.0f, 1.0f, 1.0f)
      .SetDelay(0.8f);
  Seconds(0.5);
  engine.Destroy(gone);
  // Only the component goes; its object stays.
  engine.Destroy(group);
  engine.Destroy(owner);
  Seconds(1.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().runningCount(), 0u);
  EXPECT_FALSE(Tween::IsTweening(keeps));
}

TEST_F(TweenTest, TwoTweensOnOneObjectBothRunUntilTheObjectIsCancelled) {
  GameObject* panel = Make("Panel");
  GameObject* other = Make("Other");
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  int completions = 0;
  Tween::Alpha(group, 0.0f, 1.0f).SetOnComplete([&] { ++completions; });
  Seconds(0.5);
  // A second tween on the same object, even on the same value, leaves the first running.
  Tween::Scale(panel, glm::vec3(2.0f), 0.5f).SetOnComplete([&] { ++completions; });
  // Starts 1.1 s into the test, so it has not touched the alpha at 1 s, but a waiting tween
  // already counts as running for IsTweening.
  Tween::Alpha(group, 1.0f, 2.0f).SetDelay(0.6f);
  EXPECT_TRUE(Tween::IsTweening(panel));
  Seconds(0.5);
  EXPECT_EQ(completions, 2);
  EXPECT_NEAR(group->alpha, 0.0f, kNear);
  EXPECT_NEAR(panel->transform().localScale().x, 2.0f, kNear);
  EXPECT_TRUE(Tween::IsTweening(panel));

  Tween::Move(other, {1, 0, 0}, 1.0f);
  // Cancelling by object also takes the tween that was started on its CanvasGroup. Left running,
  // that one would have brought alpha to about 0.45 a second later.
  Tween::Cancel(panel);
  EXPECT_FALSE(Tween::IsTweening(panel));
  EXPECT_TRUE(Tween::IsTweening(other));
  Seconds(1.0);
  EXPECT_NEAR(group->alpha, 0.0f, kNear);
  EXPECT_NEAR(other->transform().position().x, 1.0f, kNear);
}

TEST_F(TweenTest, HandleCancelAndEmptyHandles) {
  GameObject* object = Make("Object");
  int calls = 0;
  TweenHandle h = Tween::DelayedCall(0.5f, [&] { ++calls; });
  h.Cancel();
  EXPECT_FALSE(h.IsRunning());
  // Modifiers on an ended tween, and tweens without a target, do nothing.
  h.SetDelay(0.0f).SetOnComplete([&] { ++calls; });
  // A null target yields an empty handle with id 0, and its modifiers can still be chained.
  TweenHandle none = Tween::Alpha(nullptr, 1.0f, 1.0f).SetOnComplete([&] { ++calls; });
  EXPECT_EQ(none.id(), 0u);
  // A zero-length tween lands on its target in the next step.
  Tween::MoveLocal(object, {3, 0, 0}, 0.0f).SetOnComplete([&] { ++calls; });
  // A full second passes, beyond the cancelled call's 0.5 s, so the single call counted comes from
  // the zero-length move.
  Frames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(object->transform().localPosition().x, 3.0f, kNear);
}

TEST_F(TweenTest, ActionsMayStartAndCancelTweensWhileTheyRun) {
  GameObject* panel = Make("Panel");
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  std::vector<std::string> ran;
  // Enough tweens that starting more from an action moves the record array.
  for (int i = 0; i < 64; ++i)
    Tween::Value(
        nullptr, [](float) {}, 0.0f, 1.0f, 10.0f);
  // Declared apart from its assignment because the action captures the handle by reference; it is
  // filled in before the first frame runs the action.
  TweenHandle self;
  self = Tween::Value(
             nullptr,
             [&](float x) {
               if (x < 0.5f) return;
               // Grows the tween list while this action is still running, then cancels the tween
               // that owns it. The push_back after that shows that the action and its captures
               // stay usable until it returns.
               for (int i = 0; i < 256; ++i) Tween::DelayedCall(0.1f, [] {});
               self.Cancel();
               ran.push_back("cancelled itself");
             },
             0.0f, 1.0f, 1.0f)
             .SetOnComplete([&] { ran.push_back("never"); });
  // A value tween that cancels itself from its own step gets no update or completion after that.
  TweenHandle quitter;
  quitter = Tween::Value(
                nullptr, [&](float) { quitter.Cancel(); }, 0.0f, 1.0f, 1.0f)
                .SetOnUpdate([&](float) { ran.push_back("update after cancel"); })
                .SetOnComplete([&] { ran.push_back("never either"); });
  Tween::Alpha(group, 0.0f, 0.25f).SetOnComplete([&] {
    ran.push_back("hidden");
    panel->SetActive(false);
  });
  Seconds(2.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"hidden", "cancelled itself"}));
  EXPECT_FALSE(panel->activeSelf());
  // Only the 64 ten-second fillers are left: the 256 short calls ran out 0.1 s after they were
  // started, and the other three tweens ended or cancelled themselves.
  EXPECT_EQ(tweens().runningCount(), 64u);
}

TEST_F(TweenTest, ScriptsReachTheFacilityThroughItsRegisteredStatics) {
  const TypeInfo* info = TypeRegistry::Instance().Find("Tween");
  ASSERT_NE(info, nullptr);
  GameObject* panel = Make("Panel");
  Tween::Scale(panel, glm::vec3(2.0f), 1.0f);
  Tween::DelayedCall(1.0f, [] {});
  // Looks a static operation up by name, expects exactly one overload, and invokes it with a null
  // object since a static needs none. If none is found, the result stays empty and the test goes
  // on.
  auto call = [&](const char* name, std::vector<Value> args) {
    Value result;
    auto ops = info->FindStaticOperations(name);
    EXPECT_EQ(ops.size(), 1u) << name;
    if (!ops.empty()) {
      EXPECT_TRUE(ops[0]->invoke(nullptr, args, result)) << name;
    }
    return result;
  };
  bool tweening = false;
  // Over this route the object is passed as its handle inside a Value, not as a pointer.
  ASSERT_TRUE(call("IsTweening", {Value(panel->handle())}).ToBool(tweening));
  EXPECT_TRUE(tweening);
  int64_t running = 0;
  ASSERT_TRUE(info->FindStatic("runningCount")->get().ToInt(running));
  EXPECT_EQ(running, 2);
  // The count read next comes straight from the engine, which shows that the registered call
  // reaches the same tweens as the C++ one.
  call("CancelAll", {});
  EXPECT_EQ(tweens().runningCount(), 0u);
}

}  // namespace
}  // namespace fc
