/*
 * Drives the scenario runner end to end: script text goes through ScenarioParser::Parse, a
 * ScenarioRunner carries out the commands on a real Engine, and the tests compare the printed
 * lines, the pass and fail counts and the engine state left behind. BuildScene supplies the same
 * small scene to both fixtures. The first fixture keeps one engine across several Run calls, so
 * later scripts see what earlier ones changed. The second goes through RunScenario with a script
 * on disk, which adds the exit status, the error stream, the frame hook and the saved data
 * directory. Expected messages quote the script's line number and text, so adding or moving a
 * script line means updating them.
 */
#include "engine/scenario/scenario_runner.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/register_engine_types.hpp"
#include "engine/scenario/scenario_parser.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/canvas_group.hpp"

namespace fc {
namespace {

// A component with a field of every kind scripts read and write, overloaded operations and statics.
class Probe : public Component {
 public:
  // The strings given here are what scripts type, so they need not match the C++ names: secret_ is
  // reached as "secret", and its address can be taken because this function is a member. "Set" is
  // registered twice on purpose, once for bool and once for int, so that a call has to choose by
  // its argument. Renaming an entry breaks the scripts and expected messages below.
  static void Reflect(Reflector<Probe>& r) {
    r.Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Field("armed", &Probe::armed)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("parts", &Probe::parts)
        .Field("frames", &Probe::frames)
        .Field("secret", &Probe::secret_)
        .Op("Hit", &Probe::Hit)
        .Op("Set", &Probe::SetArmed)
        .Op("Set", &Probe::SetCount)
        .Op("Honk", &Probe::Honk)
        .Static("level", &Probe::level)
        .StaticOp("Reset", &Probe::Reset);
  }
  // Counts the frames the engine has run for this object, which makes it the clock the timing
  // tests read. It is never reset, so it keeps growing over several Run calls on one engine.
  void OnFrame() { ++frames; }
  void Hit(int n) { count += n; }
  void SetArmed(bool b) { armed = b; }
  void SetCount(int n) { count = n; }
  // Records to the current engine's event log, which is what "expect sound horn" checks search. No
  // audio is involved.
  void Honk() { Engine::Current()->events().Record("sound", "horn"); }
  static void Reset() { level = 0; }

  // 2.5 has an exact binary form, so scripts can compare it with == and messages print it as 2.5.
  float speed = 2.5f;
  int count = 0;
  std::string label = "idle";
  bool armed = false;
  // Three different values, so that reading the wrong axis cannot pass: offset.y has to give 2.
  glm::vec3 offset{1, 2, 3};
  glm::vec4 tint{1, 0, 0, 1};
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> parts;
  int frames = 0;
  // Shared by all Probe objects and outlives any one engine, so BuildScene has to put it back to
  // 3.
  static int level;

 private:
  int secret_ = 7;
};
int Probe::level = 3;

// Runs once per engine built, hence several times in one process against the single shared
// registry, so registering the same types again has to be harmless.
void RegisterProbe() {
  RegisterEngineTypes();
  TypeRegistry::Instance().Register<Probe>("Probe");
}

// Car (Probe) with an inactive child Wheel (Probe), and a Sign; the scene is called Test.
void BuildScene(Engine& engine) {
  // Types are registered before any object is made, so scripts and templates can find Probe by
  // name.
  RegisterProbe();
  // Undoes what an earlier script in the same process left, such as the 9 written by the set test
  // or the 0 left by Reset.
  Probe::level = 3;
  engine.NewEmptyScene("Test");
  GameObject* car = engine.CreateObject("Car");
  car->transform().SetPosition({0, 0, 5});
  Probe* probe = car->AddComponent<Probe>();
  GameObject* wheel = engine.CreateObject("Wheel");
  // With false the wheel keeps its local position of zero and moves with the car, so its world
  // position becomes (0,0,5). The query table checks both values.
  wheel->transform().SetParent(&car->transform(), false);
  wheel->AddComponent<Probe>()->label = "wheel";
  // Being inactive keeps the wheel out of "count Probe" and makes a bare "Probe" in a script mean
  // the car's component. Activating it raises the count from 1 to 2.
  wheel->SetActive(false);
  GameObject* sign = engine.CreateObject("Sign");
  sign->AddComponent<CanvasGroup>()->alpha = 0.25f;
  probe->target = wheel;
  // Wheel sits at index 1 and there is no index 2, which the table uses for its out-of-range case.
  probe->parts = {car, wheel};
}

// Holds one engine with the test scene for the length of a test. Engine state carries over from
// one Run to the next, while runner state such as the frame rate starts afresh with each call.
class ScenarioRunnerTest : public ::testing::Test {
 protected:
  ScenarioRunnerTest() {
    SetInfoLogging(false);
    BuildScene(engine);
  }

  // Runs a script; returns what it printed.
  std::string Run(const std::string& script) {
    // A parse error is reported as a test failure but does not stop the function, so whatever
    // commands were parsed still run.
    ScenarioParser::Result parsed = ScenarioParser::Parse(script);
    EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors[0].expected);
    std::ostringstream out;
    // Options are read at each call, so a test can change them between runs, as the click test
    // does with its driver.
    ScenarioRunner runner(engine, options, "t.scenario", out);
    runner.Run(parsed.commands);
    // Overwritten by each Run, not summed, so the counts describe the latest script alone.
    passed = runner.passed();
    failed = runner.failed();
    return out.str();
  }
  Probe& car() { return *engine.Find("Car")->GetComponent<Probe>(); }

  Engine engine;
  ScenarioOptions options;
  int passed = 0;
  int failed = 0;
};

// The line serves both as the script and as the text echoed in the failure. The got part is the
// actual value when a comparison fails, or the reason when the name cannot be resolved.
struct CheckCase {
  const char* line;
  const char* got;  // nullptr when the check passes
};

// Near misses are paired to pin down the rules. With ~= the gap of 0.1 between 2.5 and 2.4 passes
// under a tolerance of 0.2 but fails under the default. A missing child answers "exists" with
// false, yet reading "active" on it is an error. Counting an unknown type fails even against 0, so
// a misspelt name cannot pass, and an unset preference is "absent", not 0. A right side starting
// with @ is itself looked up before comparing.
TEST_F(ScenarioRunnerTest, QueriesReadObjectsComponentsFieldsAndGlobals) {
  const CheckCase cases[] = {
      {"expect scene == Test", nullptr},
      {"expect timescale == 1", nullptr},
      {"expect Probe.speed == 2.5", nullptr},
      {"expect Probe.speed > 3", "2.5"},
      {"expect Probe.speed ~= 2.4 0.2", nullptr},
      {"expect Probe.speed ~= 2.4", "2.5"},
      {"expect Car.Probe.label == idle", nullptr},
      {"expect Wheel.Probe.label == wheel", nullptr},
      {"expect Probe.label contains dl", nullptr},
      {"expect Probe.label == Idle", "idle"},
      {"expect Probe.secret == 7", nullptr},
      {"expect Probe.armed == false", nullptr},
      {"expect Probe.offset == (1,2,3)", nullptr},
      {"expect Probe.offset.y == 2", nullptr},
      {"expect Probe.tint.r == 1", nullptr},
      {"expect Probe.tint == (1,0,0,1)", nullptr},
      {"expect Probe.tint.a ~= 0.5", "1"},
      {"expect Probe.target == Wheel", nullptr},
      {"expect Probe.target != none", nullptr},
      {"expect Probe.target.active == false", nullptr},
      {"expect Probe.target.activeSelf == false", nullptr},
      {"expect Probe.target.Probe.label == wheel", nullptr},
      {"expect Probe.parts == 2", nullptr},
      {"expect Probe.parts[1] == Wheel", nullptr},
      {"expect Probe.parts[0].position.z ~= 5", nullptr},
      {"expect Probe.parts[2] == Car", "parts has 2 entries, no [2]"},
      {"expect Probe.gameObject == Car", nullptr},
      {"expect Probe.enabled == true", nullptr},
      {"expect Probe.level == 3", nullptr},
      {"expect static.Probe.level == 3", nullptr},
      {"expect static.Probe.speed == 3", "Probe has no static 'speed'"},
      {"expect static.Nobody.level == 3", "no class named 'Nobody'"},
      {"expect Probe.missing == 1", "Probe has no field 'missing'"},
      {"expect Car/Wheel.exists == true", nullptr},
      {"expect Car/#0.Probe.label == wheel", nullptr},
      {"expect Car/#1.exists == true", "false"},
      {"expect Car/#1.active == true", "no object or type named 'Car/#1'"},
      {"expect Ghost.exists == false", nullptr},
      {"expect Ghost.active == true", "no object or type named 'Ghost'"},
      {"expect Car.position == (0,0,5)", nullptr},
      {"expect Car.position.z ~= 5", nullptr},
      {"expect Wheel.position == (0,0,5)", nullptr},
      {"expect Wheel.localPosition == (0,0,0)", nullptr},
      {"expect Car.childCount == 1", nullptr},
      {"expect Sign.siblingIndex == 1", nullptr},
      {"expect Wheel.parent == Car", nullptr},
      {"expect Wheel.parent.childCount == 1", nullptr},
      {"expect Car.parent == none", nullptr},
      {"expect Car.parent.name == x", "Car.parent is none"},
      {"expect Car.tag == Untagged", nullptr},
      {"expect Car.layer == 0", nullptr},
      {"expect Sign.alpha == 0.25", nullptr},
      {"expect Car.alpha == 1", nullptr},
      {"expect Car.text == x", "Car has no widget with a text"},
      {"expect Car.paint == x", "Car has no component or property 'paint'"},
      {"expect Probe.speed.x == 1", "Probe.speed is 2.5, which has no 'x'"},
      {"expect count Probe == 1", nullptr},
      {"expect count Nobody == 0", "no component type named 'Nobody'"},
      {"expect pref.stars == absent", nullptr},
      {"expect pref.stars == 0", "absent"},
      {"expect Probe.speed == @Probe.speed", nullptr},
      {"expect Probe.count == @static.Probe.level", "0"},
      {"expect Probe.count == @Ghost.x", "@Ghost.x: no object or type named 'Ghost'"},
      {"expect Probe.label > 3", "idle"},
  };
  // All the lines share one engine, which works because queries change nothing, so their order
  // does not matter.
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.line);
    std::string out = Run(c.line);
    if (c.got) {
      // A lookup error counts as one failed check, the same as a value that does not match.
      EXPECT_EQ(failed, 1);
      EXPECT_EQ(out, std::string("FAIL t.scenario:1: ") + c.line + " -- got " + c.got + "\n");
    } else {
      EXPECT_EQ(passed, 1);
      EXPECT_EQ(out, "");
    }
  }
}

// The first eleven lines must succeed silently, and the last five must each fail without stopping
// the script. Failures are numbered 12 to 16 because every script line counts, not just the
// failing ones.
TEST_F(ScenarioRunnerTest, SetWritesFieldsStaticsTransformsAndActivation) {
  std::string out =
      Run("set Probe.speed 4\n"
          "set Probe.count 2\n"
          "set Car.position.y 3\n"
          "set Wheel.localScale (2,2,2)\n"
          "set static.Probe.level 9\n"
          "set Probe.parts[0] none\n"
          "set Probe.target Sign\n"
          "set Wheel.active true\n"
          "set timescale 0.5\n"
          "pref int stars 4\n"
          "pref string name \"Big Red\"\n"
          "set Probe.count 1.5\n"
          "set Probe.speed fast\n"
          "set Car.childCount 3\n"
          "set Ghost.active true\n"
          "set Probe.count 99999999999\n");
  EXPECT_FLOAT_EQ(car().speed, 4.0f);
  // Still 2 after the rejected writes of 1.5 and 99999999999: a value that is not whole, or is too
  // large for an int, leaves the field alone instead of being rounded or cut.
  EXPECT_EQ(car().count, 2);
  EXPECT_EQ(engine.Find("Car")->transform().position(), glm::vec3(0, 3, 5));
  EXPECT_EQ(engine.Find("Wheel")->transform().localScale(), glm::vec3(2));
  EXPECT_EQ(Probe::level, 9);
  // Writing none empties the reference but keeps its slot, so the list still has 2 entries.
  EXPECT_FALSE(car().parts[0]);
  EXPECT_EQ(car().parts.size(), 2u);
  EXPECT_EQ(car().target->name, "Sign");
  EXPECT_TRUE(engine.Find("Wheel")->activeInHierarchy());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_EQ(engine.prefs().GetInt("stars"), 4);
  EXPECT_EQ(engine.prefs().GetString("name"), "Big Red");
  EXPECT_EQ(
      out,
      "FAIL t.scenario:12: set Probe.count 1.5 -- got Probe.count takes int, not 1.5\n"
      "FAIL t.scenario:13: set Probe.speed fast -- got Probe.speed takes float, not fast\n"
      "FAIL t.scenario:14: set Car.childCount 3 -- got Car.childCount cannot be written\n"
      "FAIL t.scenario:15: set Ghost.active true -- got no object or type named 'Ghost'\n"
      "FAIL t.scenario:16: set Probe.count 99999999999 -- got Probe.count takes int, not 99999999999\n");
  // Wheel was activated by the script above, so two probes are now counted. The preferences are
  // read back by a new runner, which shows they live in the engine.
  EXPECT_EQ(Run("expect count Probe == 2\nexpect pref.stars == 4\nexpect pref.name == \"Big Red\""), "");
  EXPECT_EQ(passed, 3);
}

TEST_F(ScenarioRunnerTest, CallPicksTheOverloadThatFitsAndStaticOperations) {
  std::string out =
      Run("call Probe.Hit 2\n"
          "call Car.Probe.Set true\n"
          "call Probe.Set 5\n"
          "repeat 3 call Probe.Hit 1\n"
          "call Probe.Reset\n"
          "call Car.Hit 10\n"
          "call Probe.Hit \"many\"\n"
          "call Probe.Fly\n"
          "repeat 4 call Ghost.Probe.Hit 1\n");
  EXPECT_TRUE(car().armed);
  // Hit 2 gives 2, Set 5 replaces it with 5, three hits of 1 give 8, and Hit 10 gives 18.
  // "Car.Hit" names no component, so the operation is found through the object.
  EXPECT_EQ(car().count, 18);
  EXPECT_EQ(Probe::level, 0);
  EXPECT_EQ(out,
            "FAIL t.scenario:7: call Probe.Hit \"many\" -- got no operation Probe.Hit takes (many)\n"
            "FAIL t.scenario:8: call Probe.Fly -- got Probe has no operation Fly\n"
            "FAIL t.scenario:9: repeat 4 call Ghost.Probe.Hit 1 -- got no object or type named 'Ghost'\n");
  // The repeat of 4 on a missing object adds one failure, not four.
  EXPECT_EQ(failed, 3);
}

TEST_F(ScenarioRunnerTest, FramesRunOnTheFixedStep) {
  // At the default 60 frames a second, 3 frames and then one second make 63 frames, and 63 / 60 =
  // 1.05 seconds.
  Run("frames 3\nexpect Probe.frames == 3\nwait 1\nexpect Probe.frames == 63\nexpect realtime ~= 1.05");
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(
      Run("fps 30\nwait 1\nexpect Probe.frames == 93\nset timescale 0.5\nwait 1\nexpect time ~= 2.55 0.0001"),
      "");
  // until counts one check either way and stops as soon as it holds.
  Run("until Probe.frames >= 130 within 2\nexpect Probe.frames == 130");
  EXPECT_EQ(passed, 2);
  // The new runner is back at 60 frames a second, so half a second adds 30 frames to 130. The
  // limit ignores the time scale, which is still 0.5.
  EXPECT_EQ(Run("until Probe.frames >= 1000 within 0.5"),
            "FAIL t.scenario:1: until Probe.frames >= 1000 within 0.5 -- got 160\n");
  // The condition is tested before a frame is run, so a limit of zero can still pass. The next
  // check confirms that the count stayed at 160.
  EXPECT_EQ(Run("until Probe.frames >= 0 within 0"), "");
  EXPECT_EQ(passed, 1);
  // A repeated check counts once per repetition.
  EXPECT_EQ(Run("repeat 3 expect Probe.frames == 160"), "");
  EXPECT_EQ(passed, 3);
}

TEST_F(ScenarioRunnerTest, TeleportAndCreatePlaceObjects) {
  // The template has to be known to the engine before the script runs; Barrel, which has none,
  // shows the failure.
  engine.resources().AddTemplateJson(
      "Crate", R"({"name": "Crate", "components": [{"type": "Probe", "label": "crate"}]})");
  std::string out =
      Run("teleport Car (1,2,3) 90\n"
          "teleport Sign Car (0,1,0)\n"
          "teleport Probe.target (0,0,0)\n"
          "create Crate Car (0,0,2)\n"
          "create Barrel (0,0,0)\n"
          "teleport Ghost (0,0,0)\n"
          "teleport Probe.speed (0,0,0)\n");
  EXPECT_EQ(out,
            "FAIL t.scenario:5: create Barrel (0,0,0) -- got no template named Barrel\n"
            "FAIL t.scenario:6: teleport Ghost (0,0,0) -- got no object or type named 'Ghost'\n"
            "FAIL t.scenario:7: teleport Probe.speed (0,0,0) -- got Probe.speed is 2.5, not an object\n");
  // Offsets from an object are added along world axes: Car stands at (1,2,3) turned by 90 degrees,
  // yet (0,0,2) puts the crate at (1,2,5). Wheel is a child of Car, so reading (0,0,0) shows that
  // teleport sets the world position, not the local one.
  EXPECT_EQ(Run("expect Car.position == (1,2,3)\n"
                "expect Car.eulerAngles.y ~= 90 0.01\n"
                "expect Sign.position == (1,3,3)\n"
                "expect Wheel.position == (0,0,0)\n"
                "expect Crate.position == (1,2,5)\n"
                "expect Crate.Probe.label == crate\n"),
            "");
}

// A name of a megabyte is quoted by its start and its length, in the failure and in the log alike.
TEST_F(ScenarioRunnerTest, HugeNamesAreCutInMessages) {
  // 1 << 20 is 1048576, the length the shortened message has to state.
  const std::string name(1 << 20, 'a');
  ::testing::internal::CaptureStderr();
  const std::string out = Run("create " + name + " (0,0,0)");
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(out.size(), 1000u) << out.substr(0, 200);
  EXPECT_NE(out.find("(1048576 bytes)"), std::string::npos) << out.substr(0, 400);
  EXPECT_LT(logged.size(), 1000u);
}

TEST_F(ScenarioRunnerTest, EventChecksSeeOnlyTheWindowAfterTheMark) {
  std::string out =
      Run("call Probe.Honk\n"
          "wait 0.5\n"
          "mark\n"
          "expect sound horn count == 0\n"
          "wait 0.5\n"
          "call Probe.Honk\n"
          "wait 1\n"
          "call Probe.Honk\n"
          "expect sound horn count == 2\n"
          "expect sound horn times 0.5 1.5\n"
          "expect sound horn times 0.5\n"
          "expect sound ho* count == 2\n"
          "expect sound hornet* count == 0\n"
          "expect sound @Probe.label count == 0\n"
          "expect load Test count == 0\n"
          "expect analytics StartLevel count == 0\n"
          "expect analytics StartLevel level == 1\n"
          "expect share count == 0\n");
  EXPECT_EQ(out,
            "FAIL t.scenario:11: expect sound horn times 0.5 -- got 0.5 1.5\n"
            "FAIL t.scenario:17: expect analytics StartLevel level == 1 -- got no StartLevel event since the "
            "mark\n");
  // Recorded straight into the log between runs, and still visible to the next runner.
  engine.events().Record("analytics", "StartLevel", {{"level", 4}, {"world", "W0"}});
  engine.events().Record("ad", "rewarded", {{"service", "network"}, {"shown", true}});
  // Not shown, so it is left out of the ad counts: "any" gives 1 from the two events and "engine"
  // gives 0.
  engine.events().Record("ad", "rewarded", {{"service", "engine"}, {"shown", false}});
  // The log check below finds this entry by part of its text.
  engine.events().Record("log", "place test failed at (1,2)");
  EXPECT_EQ(Run("expect analytics StartLevel count == 1\n"
                "expect analytics StartLevel level == 4\n"
                "expect analytics StartLevel world == W0\n"
                "expect ad rewarded any count == 1\n"
                "expect ad rewarded engine count == 0\n"
                "expect log \"place test\" count == 1\n"),
            "");
  EXPECT_EQ(
      Run("expect analytics StartLevel stars == 1"),
      "FAIL t.scenario:1: expect analytics StartLevel stars == 1 -- got StartLevel has no parameter stars\n");
}

// A soak keeps only the newest events; the window still starts at the mark when older ones go.
TEST_F(ScenarioRunnerTest, TheMarkHoldsItsPlaceWhileALimitedLogDropsItsOldest) {
  // Twelve honks pass through a log limited to 8, so the oldest must go. If the mark were a plain
  // position, 5 for example, dropping four entries would move it past four honks that belong in
  // the window.
  engine.events().SetLimit(8);
  EXPECT_EQ(Run("repeat 5 call Probe.Honk\n"
                "mark\n"
                "repeat 7 call Probe.Honk\n"
                "expect sound horn count == 7\n"),
            "");
  EXPECT_GT(engine.events().dropped(), 0u);
}

TEST_F(ScenarioRunnerTest, PartsOutsideTheBuildFailClearlyAndScreenshotsOnlyNote) {
  std::string out =
      Run("click Car\nkey Escape down\nads engine ready\ndate 2024-05-01\nscreenshot a.png\nprint "
          "Probe.speed\nstart");
  EXPECT_EQ(out,
            "FAIL t.scenario:1: click Car -- got this build has no UI event system to drive\n"
            "FAIL t.scenario:2: key Escape down -- got this build has no keyboard input to drive\n"
            "FAIL t.scenario:3: ads engine ready -- got this build has no ad services to drive\n"
            "FAIL t.scenario:4: date 2024-05-01 -- got this build has no daily-rewards calendar to drive\n"
            "NOTE t.scenario:5: no renderer in this build; a.png was not written\n"
            "Probe.speed = 2.5\n"
            "FAIL t.scenario:7: start -- got no start scene is set for this run\n");
  // Click, key, ads, date and start fail; the screenshot note and the print count as neither
  // passed nor failed.
  EXPECT_EQ(failed, 5);

  // A driver that knows the widget takes the tap.
  struct Clicks : ScenarioDriver {
    std::string Click(Engine&, GameObject& widget) override {
      clicked = widget.name;
      return {};
    }
    std::string clicked;
  } clicks;
  options.driver = &clicks;
  // The click target is resolved like any other path: Probe.target leads to Wheel, and the driver
  // receives that object even though it is inactive.
  EXPECT_EQ(Run("click Probe.target"), "");
  EXPECT_EQ(clicks.clicked, "Wheel");
}

// Runs scripts from disk through RunScenario, which builds the scene by calling configure on its
// engine. Both streams keep collecting over several runs, so tests clear out before comparing it
// again.
class RunScenarioTest : public ::testing::Test {
 protected:
  RunScenarioTest() {
    SetInfoLogging(false);
    options.out = &out;
    options.err = &err;
    options.configure = [](Engine& e) { BuildScene(e); };
  }
  ~RunScenarioTest() override { std::filesystem::remove(path); }
  int RunText(const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is fully written before
    // RunScenario opens the file.
    std::ofstream(path) << text;
    return RunScenario(path, options);
  }

  // One file per process: ctest runs the cases of this suite side by side.
  std::string path = ::testing::TempDir() + "run_scenario_test_" + std::to_string(::getpid()) + ".scenario";
  std::ostringstream out;
  std::ostringstream err;
  ScenarioOptions options;
};

// Status 0 means no check failed, 1 means at least one did, and 2 means the script never ran.
TEST_F(RunScenarioTest, ExitStatusTellsPassedFailedAndUnreadable) {
  EXPECT_EQ(RunText("expect Probe.speed == 2.5  # the default\nframes 2\nexpect Probe.frames == 2\n"), 0);
  EXPECT_EQ(out.str(), "2 passed, 0 failed\n");

  out.str("");
  EXPECT_EQ(RunText("expect Probe.speed == 2.5\n\nexpect Probe.speed > 3 # too slow\n"), 1);
  // Blank lines count towards the line number, and the trailing comment is left out of the quoted
  // command.
  EXPECT_EQ(out.str(), "FAIL " + path + ":3: expect Probe.speed > 3 -- got 2.5\n1 passed, 1 failed\n");

  out.str("");
  // Both bad lines are reported in one go, and the valid ones around them are not run.
  EXPECT_EQ(RunText("frames 1\nwait soon\nexpect Probe.speed == 2.5\nfly away\n"), 2);
  EXPECT_EQ(out.str(), "") << "nothing runs when the script cannot be read";
  EXPECT_EQ(err.str(), path + ":2: expected a number of seconds, got 'soon'\n    wait soon\n" + path +
                           ":4: expected a command, got 'fly'\n    fly away\n");

  // With the file gone, this covers a path that does not exist.
  std::filesystem::remove(path);
  EXPECT_EQ(RunScenario(path, options), 2);

  // A folder or a script with no command is a mistyped path, never "0 passed, 0 failed".
  out.str("");
  EXPECT_EQ(RunScenario(::testing::TempDir(), options), 2);
  EXPECT_EQ(RunText("# nothing but a comment\n"), 2);
  EXPECT_EQ(out.str(), "") << "no totals for a run that never started";
}

// A watched run (the demo in a window) runs its frames through a hook; a closed window stops the run
// there, neither passing nor failing what was left.
TEST_F(RunScenarioTest, AFrameHookRunsEveryFrameAndStopsTheRunWhenItSaysSo) {
  int frames = 0;
  options.runFrame = [&](Engine& engine, double step) {
    engine.RunFrame(step);
    // Returns false on the fifth frame: three frames come from the first command and two from the
    // until, which is then cut short. That leaves one passed check, no failure and status 0.
    return ++frames < 5;
  };
  EXPECT_EQ(RunText("frames 3\nexpect Probe.frames == 3\nuntil Probe.speed > 100 within 10\n"
                    "expect Probe.speed > 100\n"),
            0);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(out.str(), "1 passed, 0 failed\n");
}

// The first pair of runs shares no saved values although the first one writes stars. The second
// pair names a directory, so the value 5 written by one run is read by the next.
TEST_F(RunScenarioTest, SavedValuesGoToAFreshDirectoryUnlessOneIsNamed) {
  EXPECT_EQ(RunText("expect pref.stars == absent\npref int stars 5\n"), 0);
  EXPECT_EQ(RunText("expect pref.stars == absent\n"), 0) << "every run starts clean";

  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "run_scenario_data";
  // Clears what an earlier, interrupted test run may have left, so the 5 read below can only come
  // from this test.
  std::filesystem::remove_all(dir);
  options.dataDir = dir.string();
  EXPECT_EQ(RunText("pref int stars 5\n"), 0);
  EXPECT_EQ(RunText("expect pref.stars == 5\n"), 0) << out.str();
  EXPECT_TRUE(std::filesystem::exists(dir)) << "a named directory is kept";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fc
