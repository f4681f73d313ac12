/*
 * Drives an Animator from a controller file written to a temporary folder and checks which state
 * its parameters select and how far the playing clip has moved the objects. The fixture writes
 * that folder before the engine base is built, because the base takes the folder's path. Each test
 * then sets parameters, runs frames and reads back the state, the pose or the state time.
 */
#include <filesystem>
#include <fstream>

#include "engine/animation/animator.hpp"
#include "engine/scene/resources.hpp"
#include "support/engine_fixture.hpp"

namespace fc::test {
namespace {

EngineOptions WithAssets(const std::string& dir) {
  EngineOptions o;
  o.assetsDir = dir;
  return o;
}

std::string MakeAssets() {
  auto dir = std::filesystem::temp_directory_path() / ("fc-anim-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "animations");
  // The unnamed stream is destroyed at the end of this statement, so the file is closed before an
  // engine reads it.
  std::ofstream(dir / "animations" / "Axe.json") << R"({
    "parameters": {"idle": "bool", "shoot": "trigger", "a": "int"},
    "clips": {
      "swing": {"length": 0.5, "loop": false, "tracks": [{"path": "Blade", "keys": [
        {"t": 0, "rotation": [0, 0, 0]}, {"t": 0.5, "rotation": [90, 0, 0]}]}]},
      "wave": {"length": 1, "tracks": [{"path": "", "keys": [
        {"t": 0, "position": [0, 0, 0]}, {"t": 1, "position": [0, 2, 0]}]}]},
      "rest": {"length": 1, "tracks": [{"path": "Blade", "keys": [{"t": 0, "rotation": [0, 0, 0]}]}]}
    },
    "states": [
      {"name": "Swing", "clip": "swing", "when": {"shoot": true}},
      {"name": "Wave", "clip": "wave", "when": {"a": 22}},
      {"name": "Idle", "clip": "rest", "when": {"idle": true}},
      {"name": "Walk", "clip": "rest"}
    ]})";
  return dir.string();
}

class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() : EngineTest(WithAssets(MakeAssets())) {
    GameObject* go = engine.CreateObject("Axe");
    GameObject* blade = engine.CreateObject("Blade");
    blade->transform().SetParent(&go->transform(), false);
    // Inactive while the Animator is added, so that it first wakes with its controller already
    // named.
    go->SetActive(false);
    animator = go->AddComponent<Animator>();
    animator->controller = "Axe";
    go->SetActive(true);
    this->blade = &blade->transform();
  }
  ~AnimatorTest() override { std::filesystem::remove_all(engine.resources().assetsDir()); }
  Animator* animator;
  Transform* blade;
};

TEST_F(AnimatorTest, ParametersChooseTheStateAndTriggersPlayOnceThenHandBack) {
  animator->SetBool("idle", true);
  Frames(2);
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->SetTrigger("shoot");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Swing");
  Seconds(0.25);
  // 90 degrees in 0.5 s gives 45 at 0.25 s; one 1/60 s frame turns 3 degrees, within the
  // tolerance.
  EXPECT_NEAR(blade->localEulerAngles().x, 45.0f, 4.0f) << "halfway through the swing";
  Seconds(0.35);
  EXPECT_EQ(animator->currentState(), "Idle") << "the one-shot ended and the trigger was used up";
  // "idle" is still true, but Wave stands before Idle in the state list and wins.
  animator->SetInteger("a", 22);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Wave");
  Seconds(0.5);
  EXPECT_NEAR(animator->transform().localPosition().y, 1.0f, 0.1f);
}

TEST_F(AnimatorTest, FreezesWithGameTime) {
  animator->SetInteger("a", 22);
  Frames(1);
  // Two real seconds become 0.0002 s of game time, below the tolerance.
  engine.time().SetTimeScale(0.0001f);
  float before = animator->stateTime();
  Seconds(2.0);
  EXPECT_NEAR(animator->stateTime(), before, 0.001f);
}

}  // namespace
}  // namespace fc::test
