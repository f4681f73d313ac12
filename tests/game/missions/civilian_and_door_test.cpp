// Civilians waiting to be carried out and doors the axe breaks, on the real templates.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/missions/ai_script.hpp"
#include "game/missions/door_script.hpp"
#include "game/missions/ladder_destination_point_script.hpp"
#include "mission_fixture.hpp"

namespace game::test {
namespace {

// The mission itself lists no civilians or doors; each test adds its own from the templates, and
// the first frame then starts them.
class CiviliansAndDoorsTest : public MissionWorldTest {
 protected:
  void SetUp() override { StartWorld(R"({"name": "Site", "components": [{"type": "MissionScript"}]})"); }
  // A civilian from the template with that start animation, set before its first frame.
  fc::GameObject* Civilian(AIScript::AnimEnum animation, fc::Transform* parent = nullptr) {
    fc::GameObject* civilian =
        engine.Instantiate(engine.resources().GetTemplate("Civilian"), glm::vec3(0.0f), std::nullopt, parent);
    civilian->GetComponent<AIScript>()->startAnimation = animation;
    return civilian;
  }
  // Reads back the animator value that AnimationValue works out for the start animation.
  static int A(fc::GameObject* civilian) {
    return civilian->GetComponentInChildren<fc::Animator>()->GetInteger("a");
  }
};

TEST(AIScriptAnimations, EachStartAnimationGivesItsAnimatorValue) {
  using E = AIScript::AnimEnum;
  struct Case {
    E animation;
    int a;
  };
  // Anim1 to Anim5 lead to 10 to 14 and the mission animations count from 0, so Anim3Mission gives
  // 2. Random returns the second argument, here 12: the caller draws the number, which keeps the
  // function predictable.
  for (Case c : {Case{E::Anim1, 10}, Case{E::Anim5, 14}, Case{E::Anim1Mission, 0}, Case{E::Anim3Mission, 2},
                 Case{E::Anim6Mission, 5}, Case{E::Random, 12}})
    EXPECT_EQ(AIScript::AnimationValue(c.animation, 12), c.a) << static_cast<int>(c.animation);
  EXPECT_EQ(AIScript::AnimationValue(static_cast<E>(40), 12), 0) << "an unknown value gives 0";
}

TEST_F(CiviliansAndDoorsTest, CiviliansStartTheirAnimationAndRandomOnesDiffer) {
  fc::GameObject* third = Civilian(AIScript::AnimEnum::Anim3Mission);
  for (int i = 0; i < 8; ++i) Civilian(AIScript::AnimEnum::Random);
  Frames(1);
  EXPECT_EQ(A(third), 2);
  std::set<int> values;
  for (AIScript* ai : engine.FindObjectsOfType<AIScript>())
    if (ai->startAnimation == AIScript::AnimEnum::Random) values.insert(A(&ai->gameObject()));
  // Stops here if no value was collected, as begin and rbegin of an empty set must not be read.
  ASSERT_FALSE(values.empty());
  // The set is sorted, so its first and last values are the smallest and the largest.
  EXPECT_GE(*values.begin(), 10);
  EXPECT_LE(*values.rbegin(), 14);
  // If the five values are equally likely, all eight civilians agree with a chance of 1 in 5^7, or
  // 78125.
  EXPECT_GT(values.size(), 1u) << "eight random civilians do not all play the same idle";
}

TEST_F(CiviliansAndDoorsTest, ACoughingCivilianCarriesTheCoughAndOneAtALadderPointCannotBeTaken) {
  fc::GameObject* window = engine.CreateObject("Window");
  window->AddComponent<LadderDestinationPointScript>();
  // As a child of the ladder point this civilian has its collider off after the first frame, while
  // the one without a parent keeps it on.
  fc::GameObject* waiting = Civilian(AIScript::AnimEnum::Anim1Mission, &window->transform());
  fc::GameObject* inside = Civilian(AIScript::AnimEnum::Anim2Mission);
  Frames(1);
  EXPECT_FALSE(waiting->GetComponent<fc::CapsuleCollider>()->enabled());
  EXPECT_EQ(A(waiting), 0) << "it still waves";
  EXPECT_TRUE(inside->GetComponent<fc::CapsuleCollider>()->enabled());
  // The cough is a child object of the civilian with Anim2Mission, with an audio source of its
  // own.
  fc::Transform* cough = inside->transform().Find("CivilianCough");
  ASSERT_NE(cough, nullptr);
  EXPECT_TRUE(cough->gameObject().GetComponent<fc::AudioSource>()->isPlaying());
}

TEST_F(CiviliansAndDoorsTest, ADoorKnocksTwiceThenBreaksIntoPiecesAndFurtherHitsFindNothing) {
  struct Case {
    int health;
    int knocks;
  };
  // The hit that uses up the last health breaks the door without a knock: health 3 gives two
  // knocks and a break, health 1 breaks at once.
  for (Case c : {Case{3, 2}, Case{1, 0}}) {
    fc::GameObject* object = engine.Instantiate(engine.resources().GetTemplate("Door"), glm::vec3(0, 0, 5));
    // The reference turns false once the door is destroyed, which a plain pointer could not show.
    fc::Ref<fc::GameObject> door = object;
    auto* script = object->GetComponent<DoorScript>();
    script->doorHealth = c.health;
    // A new mark for each door keeps the sounds of the one before out of the counts.
    size_t mark = Mark();
    for (int i = 0; i < c.knocks; ++i) script->GetDamage();
    EXPECT_EQ(Count("sound", "door_hit", mark), c.knocks) << c.health;
    EXPECT_EQ(Count("sound", "door_break", mark), 0) << c.health;
    script->GetDamage();
    EXPECT_EQ(Count("sound", "door_break", mark), 1) << c.health;
    EXPECT_EQ(Count("sound", "door_hit", mark), c.knocks) << "the last hit only breaks";
    // No frame has run since the break, so the script is still there to be called and has to
    // ignore the hit itself.
    script->GetDamage();
    EXPECT_EQ(Count("sound", "door_break", mark), 1) << "a broken door takes no more hits";
    Frames(1);
    EXPECT_FALSE(door) << "the door is gone";
    fc::GameObject* pieces = engine.Find("DoorPieces");
    ASSERT_NE(pieces, nullptr);
    // The pieces fly into the room, along the door's forward axis.
    for (fc::Rigidbody* piece : pieces->GetComponentsInChildren<fc::Rigidbody>())
      EXPECT_GT(piece->velocity().z, 1.0f);
    // Removed so that Find returns the next door's pieces and not these.
    engine.Destroy(pieces);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::test
