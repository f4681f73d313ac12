/*
 * Pins down when the engine calls each lifecycle step of a component, and in what order, by
 * recording the calls as strings such as "A.enable". Make builds an object with a Recorder, the
 * test runs frames or changes state, and the log is then compared. Most tests clear the log after
 * the setup, so that only the calls under examination remain. Hooks on the Recorder let a test
 * create, destroy or deactivate objects in the middle of a step, where the engine is walking its
 * lists.
 */
#include <algorithm>
#include <functional>

#include "support/engine_fixture.hpp"

namespace fc::test {
namespace {

// Outlives each test's engine, whose teardown still runs disable and destroy steps.
CallLog globalLog;
CallLog* const log = &globalLog;

// Each step logs the object's name and its own, so object names must differ within a test. The
// hooks are optional and run after the log entry, which puts the calls they cause behind the step
// that caused them.
struct Recorder : Component {
  std::function<void(Recorder&)> onFrame;
  std::function<void(Recorder&)> onEnable;
  void OnCreate() { log->Add(gameObject().name + ".create"); }
  void OnEnable() {
    log->Add(gameObject().name + ".enable");
    if (onEnable) onEnable(*this);
  }
  void OnFirstFrame() { log->Add(gameObject().name + ".first"); }
  void OnFrame() {
    log->Add(gameObject().name + ".frame");
    if (onFrame) onFrame(*this);
  }
  void OnPhysicsStep() { log->Add(gameObject().name + ".physics"); }
  void OnAfterFrame() { log->Add(gameObject().name + ".after"); }
  void OnDisable() { log->Add(gameObject().name + ".disable"); }
  void OnDestroy() { log->Add(gameObject().name + ".destroy"); }
};

// Only a per-frame step: enrols in no other phase.
struct FrameOnly : Component {
  int frames = 0;
  void OnFrame() { ++frames; }
};

class LifecycleTest : public EngineTest {
 protected:
  // The base class has already built the engine at this point, so clearing here drops whatever the
  // previous test's teardown wrote.
  LifecycleTest() { globalLog.calls.clear(); }
  // The parent is set before the component is added, so the Recorder starts its life already in
  // its final place in the tree.
  Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = engine.CreateObject(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    return go->AddComponent<Recorder>();
  }
  CallLog& calls = globalLog;
};

TEST_F(LifecycleTest, NewComponentRunsCreateEnableAtOnceAndFirstFrameBeforeItsFirstFrameStep) {
  Make("A");
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"A.create", "A.enable"}));
  calls.calls.clear();
  engine.RunFrame(0.02);
  // The first-frame step comes before the physics step too, not just before the frame step. A
  // frame of 0.02 s holds exactly one physics step here.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"A.first", "A.physics", "A.frame", "A.after"}));
  calls.calls.clear();
  engine.RunFrame(0.02);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"A.physics", "A.frame", "A.after"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStepStartsNextFrameWithFirstFrameFirst) {
  Recorder* a = Make("A");
  a->onFrame = [this](Recorder& self) {
    // The count is still 0 while the first frame runs, so B is made in that frame.
    if (engine.time().frameCount() == 0) Make("B");
    self.onFrame = nullptr;
  };
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(calls.Count("B.frame"), 0) << "joined the list during the iteration";
  EXPECT_EQ(calls.Count("B.first"), 0);
  calls.calls.clear();
  engine.RunFrame(1.0 / 60.0);
  auto first = std::find(calls.calls.begin(), calls.calls.end(), "B.first");
  auto frame = std::find(calls.calls.begin(), calls.calls.end(), "B.frame");
  ASSERT_NE(first, calls.calls.end());
  ASSERT_NE(frame, calls.calls.end());
  // Both are positions in the same vector, so the smaller one was logged earlier.
  EXPECT_LT(first, frame);
}

// Disable and enable both run within SetActive, parent before child, without waiting for a frame.
TEST_F(LifecycleTest, DeactivationRunsDisableInsideTheCallForTheWholeTree) {
  Recorder* parent = Make("P");
  Make("C", &parent->gameObject());
  engine.RunFrame(0.02);
  calls.calls.clear();
  parent->gameObject().SetActive(false);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"P.disable", "C.disable"}));
  // C was never deactivated itself; it is inactive because its parent is.
  EXPECT_FALSE(parent->gameObject().transform().GetChild(0)->gameObject().activeInHierarchy());
  calls.calls.clear();
  engine.RunFrame(0.02);
  EXPECT_TRUE(calls.calls.empty()) << "inactive objects take part in no step";
  parent->gameObject().SetActive(true);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"P.enable", "C.enable"}));
  calls.calls.clear();
  engine.RunFrame(0.02);
  EXPECT_EQ(calls.Count("P.first"), 0) << "first-frame step runs once in a life";
}

// B was made after A, so its turn in the frame step is still to come when A's hook switches it
// off.
TEST_F(LifecycleTest, DeactivatingALaterObjectDuringFrameStepSkipsIt) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  engine.RunFrame(0.02);
  a->onFrame = [b](Recorder&) { b->gameObject().SetActive(false); };
  calls.calls.clear();
  engine.RunFrame(0.02);
  EXPECT_EQ(calls.Count("B.frame"), 0);
  EXPECT_EQ(calls.Count("B.disable"), 1);
}

// The object exists and is active before it is switched off, but has no component yet. Adding one
// to an inactive object logs nothing until the activation.
TEST_F(LifecycleTest, ObjectCreatedInactiveRunsCreateOnlyWhenFirstActivated) {
  GameObject* go = engine.CreateObject("X");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  EXPECT_TRUE(calls.calls.empty());
  go->SetActive(true);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"X.create", "X.enable"}));
}

TEST_F(LifecycleTest, ComponentEnabledFlagRunsItsOwnSteps) {
  Recorder* a = Make("A");
  engine.RunFrame(0.02);
  calls.calls.clear();
  a->SetEnabled(false);
  // The expected log below has no entry from this frame, which shows that a disabled component is
  // skipped in all phases.
  engine.RunFrame(0.02);
  a->SetEnabled(true);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"A.disable", "A.enable"}));
  EXPECT_TRUE(a->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndReferencesReadAsGone) {
  Recorder* a = Make("A");
  Recorder* child = Make("C", &a->gameObject());
  Ref<GameObject> ref(&a->gameObject());
  Ref<Recorder> childRef(child);
  engine.RunFrame(0.02);
  a->onFrame = [this](Recorder& self) { engine.Destroy(&self.gameObject()); };
  calls.calls.clear();
  engine.RunFrame(0.02);
  EXPECT_FALSE(ref) << "gone after the frame";
  EXPECT_FALSE(childRef) << "children go with their parent";
  // Destroy was called in A's frame step, yet the after step of the same frame still reaches the
  // child.
  EXPECT_EQ(calls.Count("C.after"), 1) << "still there for the rest of the frame";
  EXPECT_EQ(calls.Count("A.disable"), 1);
  EXPECT_EQ(calls.Count("A.destroy"), 1);
  EXPECT_EQ(calls.Count("C.destroy"), 1);
  EXPECT_EQ(engine.activeScene().objectCount(), 0u);
}

// The old reference must stay empty even if B takes over the storage that A left.
TEST_F(LifecycleTest, ReusedSlotDoesNotRevivePreviousReference) {
  GameObject* a = engine.CreateObject("A");
  Ref<GameObject> old(a);
  engine.Destroy(a);
  engine.RunFrame(0.02);
  GameObject* b = engine.CreateObject("B");
  EXPECT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(b));
}

// One frame step removes a later object, moves another under A and adds a new one while the step
// is under way. The hook captures locals by reference, which holds because it runs only inside
// this test's RunFrame calls.
TEST_F(LifecycleTest, DestroyAndReparentDuringAStepAreSafe) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  Recorder* c = Make("C");
  engine.RunFrame(0.02);
  a->onFrame = [&](Recorder&) {
    engine.Destroy(&b->gameObject());
    c->transform().SetParent(&a->transform(), true);
    Make("D");
  };
  engine.RunFrame(0.02);
  // Without this the next frame would run the hook again and use b, which is gone since the end of
  // the previous frame.
  a->onFrame = nullptr;
  engine.RunFrame(0.02);
  EXPECT_EQ(engine.Find("B"), nullptr);
  EXPECT_EQ(c->transform().parent(), &a->transform());
  EXPECT_NE(engine.Find("D"), nullptr);
}

TEST_F(LifecycleTest, OnlyImplementedPhasesAreEnrolled) {
  GameObject* go = engine.CreateObject("F");
  auto* f = go->AddComponent<FrameOnly>();
  engine.RunFrame(0.02);
  engine.RunFrame(0.02);
  EXPECT_EQ(f->frames, 2);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  Recorder* a = Make("A");
  engine.RunFrame(0.02);
  engine.Destroy(a);
  // The component lives until the end of the frame, so a reference can still be taken after
  // Destroy.
  Ref<Recorder> ref(a);
  engine.RunFrame(0.02);
  EXPECT_FALSE(ref);
  ASSERT_NE(engine.Find("A"), nullptr);
  EXPECT_EQ(engine.Find("A")->GetComponent<Recorder>(), nullptr);
}

// A destroyed component leaves every phase list through its disable step: were it skipped, the freed
// component would stay enrolled and the next frame would step it.
TEST_F(LifecycleTest, DestroyingAComponentOrAnObjectDisablesItBeforeItGoes) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  Recorder* c = Make("C");
  engine.RunFrame(0.02);
  calls.calls.clear();
  engine.Destroy(a);
  engine.Destroy(&b->gameObject());
  engine.RunFrame(0.02);
  for (const char* name : {"A", "B"}) {
    auto disable = std::find(calls.calls.begin(), calls.calls.end(), std::string(name) + ".disable");
    auto destroy = std::find(calls.calls.begin(), calls.calls.end(), std::string(name) + ".destroy");
    ASSERT_NE(disable, calls.calls.end()) << name;
    EXPECT_LT(disable, destroy) << name;
  }
  calls.calls.clear();
  engine.RunFrame(0.02);
  engine.RunFrame(0.02);
  // A component left in a phase list would be stepped in these two frames and show up here.
  EXPECT_EQ(calls.Count("A.frame") + calls.Count("A.physics") + calls.Count("A.after"), 0);
  EXPECT_EQ(calls.Count("B.frame") + calls.Count("B.physics") + calls.Count("B.after"), 0);
  EXPECT_EQ(calls.Count("C.frame"), 2) << "the lists stay whole for those that remain";
  EXPECT_EQ(c->gameObject().GetComponent<Recorder>(), c);
}

// Destroy with a delay waits that much game time (frozen by the pause scale), then goes at a frame end.
TEST_F(LifecycleTest, DestroyWithADelayWaitsThatMuchGameTime) {
  Recorder* a = Make("A");
  Ref<GameObject> object(&a->gameObject());
  // The delay is spent in three parts: 0.4 s at normal speed, 1 s at scale 0.0001, which adds only
  // 0.0001 s, and 0.2 s more. The total passes 0.5 only in the last part.
  engine.Destroy(object.get(), 0.5f);
  Seconds(0.4);
  ASSERT_TRUE(object) << "gone before its delay";
  EXPECT_EQ(calls.Count("A.destroy"), 0);
  engine.time().SetTimeScale(0.0001f);
  Seconds(1.0);
  EXPECT_TRUE(object) << "the delay runs on game time";
  engine.time().SetTimeScale(1.0f);
  Seconds(0.2);
  EXPECT_FALSE(object);
  EXPECT_EQ(calls.Count("A.destroy"), 1);
}

// Activating B from inside A's enable step nests one activation in another; neither object may be
// enabled twice or missed.
TEST_F(LifecycleTest, EnablingDuringEnableOfAnotherRunsEachOnce) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  a->gameObject().SetActive(false);
  b->gameObject().SetActive(false);
  a->onEnable = [b](Recorder&) { b->gameObject().SetActive(true); };
  calls.calls.clear();
  a->gameObject().SetActive(true);
  EXPECT_EQ(calls.Count("A.enable"), 1);
  EXPECT_EQ(calls.Count("B.enable"), 1);
}

}  // namespace
}  // namespace fc::test
