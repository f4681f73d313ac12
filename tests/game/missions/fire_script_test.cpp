/*
 * Checks what water does to a fire: it loses one health per hit, flares up, shrinks and goes out.
 * Hits arrive in three ways: by calling SetDamage directly, through a contact handed to the water
 * particle, and from a particle falling under physics. The fixture's StartWorld builds the world
 * first, because fires are looked up by name under the mission it creates. Results are read from
 * object state, the saved mission index and the event log.
 */
#include "game/missions/fire_script.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/contact.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/my_spawn_manager.hpp"
#include "game/missions/water_bullet_script.hpp"
#include "mission_fixture.hpp"

namespace game::test {
namespace {

// Fire1 keeps the template's health of 25 and is the mission's only fire, so putting it out also
// ends the mission.
constexpr const char* kOneFireScene = R"({"name": "OneFire", "transform": {"position": [0, 0, 20]},
  "components": [{"type": "MissionScript", "carFireList": ["Fire1"]}],
  "children": [{"template": "Fire", "name": "Fire1", "transform": {"position": [0, 0, 10]}}]})";

class FireTest : public MissionWorldTest {
 protected:
  void SetUp() override {
    // The world must exist before the mission can start, and the fire is found through the
    // mission, so this order is fixed.
    StartWorld(kOneFireScene);
    mission->StartMission();
    fire = &Fire("Fire1");
  }
  glm::vec3 FlameScale() const { return fire->particleGameObject->transform().localScale(); }
  glm::vec3 VolumeScale() const { return fire->colliderGameObject->transform().localScale(); }
  // Picks a part of the flare-up by child index, which also reaches parts that are switched off.
  fc::GameObject& Flare(size_t child) const {
    return fire->additionalFire->transform().children()[child]->gameObject();
  }

  FireScript* fire = nullptr;
};

TEST_F(FireTest, FirstFrameArmsTheFlareUpAndHidesTheHitVolumeMesh) {
  EXPECT_FALSE(Flare(0).activeSelf());
  EXPECT_FALSE(Flare(1).activeSelf());
  EXPECT_TRUE(fire->additionalFire->GetComponent<fc::AudioSource>()->mute);
  EXPECT_FALSE(Flare(0).GetComponent<fc::ParticleEmitter>()->settings.prewarm);
  // By name: the render and physics headers do not go into one file together.
  fc::Component* mesh = fc::TypeRegistry::Instance().Find("MeshRenderer")->findOn(*fire->colliderGameObject);
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->enabled());
}

TEST_F(FireTest, TwentyFiveHitsFlareAtThirteenShrinkAndPutItOutWithOneCheck) {
  // Taken before the first hit, because the later expectations are fractions of the full size.
  const glm::vec3 flames0 = FlameScale();
  const glm::vec3 volume0 = VolumeScale();
  size_t mark = Mark();
  // Half of 25 is 12.5: twelve hits leave 13, still above it, and the thirteenth leaves 12, the
  // first value below.
  Hit(*fire, 12);
  EXPECT_FALSE(Flare(0).activeSelf()) << "health 13 is above half of 25";
  Hit(*fire, 1);
  EXPECT_EQ(fire->health, 12);
  EXPECT_TRUE(Flare(0).activeSelf());
  EXPECT_TRUE(Flare(1).activeSelf());
  EXPECT_FALSE(fire->additionalFire->GetComponent<fc::AudioSource>()->mute);
  EXPECT_EQ(Count("sound", "fire_flare", mark), 1);

  // With r = 10/25 = 0.4 the flames keep 0.25 + 0.75 * 0.4 = 0.55 of their size and the hit volume
  // 0.5 + 0.5 * 0.4 = 0.7, so the volume shrinks more slowly than the flames.
  Hit(*fire, 2);  // health 10: r = 0.4
  EXPECT_NEAR(FlameScale().x, flames0.x * 0.55f, 1e-5f);
  EXPECT_NEAR(VolumeScale().y, volume0.y * 0.7f, 1e-5f);
  EXPECT_NEAR(fire->gameObject().GetComponent<fc::AudioSource>()->volume, 0.25f + 0.75f * 0.4f, 1e-5f);
  EXPECT_EQ(Count("sound", "fire_flare", mark), 1) << "the flare-up bursts out once";

  // Nine hits leave health 1, and the mission must still be open then; only the tenth may end it.
  Hit(*fire, 9);
  EXPECT_EQ(MyGameSaver::CMission(), 0);
  Hit(*fire, 1);
  EXPECT_EQ(fire->health, 0);
  EXPECT_FALSE(fire->colliderGameObject->activeSelf()) << "no further particle can reach it";
  EXPECT_EQ(MyGameSaver::CMission(), 1) << "CheckFire ran once and ended the one-fire mission";
  EXPECT_EQ(Count("sound", "fire_done", mark), 1);
  EXPECT_TRUE(Flare(0).activeSelf()) << "putting the fire out leaves the flare-up on";
  for (auto* emitter : fire->particleGameObject->GetComponentsInChildren<fc::ParticleEmitter>(true))
    EXPECT_FALSE(emitter->isPlaying());
}

TEST_F(FireTest, TheFireSliderMovesOnEveryHit) {
  // The slider shows the mission's remaining fire health over its starting total, here 25 from the
  // single fire: 24/25 after one hit, 20/25 after five.
  Hit(*fire, 1);
  EXPECT_NEAR(hud->sliderFire->value, 24.0f / 25.0f, 1e-6f);
  Hit(*fire, 4);
  EXPECT_NEAR(hud->sliderFire->value, 20.0f / 25.0f, 1e-6f);
  EXPECT_EQ(mission->fireHp, 20);
}

// Has no SetUp of its own, so each test builds the world it needs.
class SmallFireTest : public MissionWorldTest {};

TEST_F(SmallFireTest, AFireOfHealthOneGoesOutOnTheFirstHitWithoutFlareOrScaling) {
  // The single hit takes health from 1 to 0, which is also below half, yet going out must win over
  // the flare-up and the shrinking.
  StartWorld(R"({"name": "Small", "components": [{"type": "MissionScript", "carFireList": ["Fire1"]}],
    "children": [{"template": "Fire", "name": "Fire1", "overrides": {"FireScript": {"health": 1}}}]})");
  mission->StartMission();
  FireScript& small = Fire("Fire1");
  const glm::vec3 flames0 = small.particleGameObject->transform().localScale();
  size_t mark = Mark();
  small.SetDamage();
  EXPECT_EQ(Count("sound", "fire_flare", mark), 0);
  EXPECT_FALSE(small.additionalFire->transform().children()[0]->gameObject().activeSelf());
  EXPECT_EQ(small.particleGameObject->transform().localScale(), flames0);
  EXPECT_FALSE(small.colliderGameObject->activeSelf());
}

// Water reaches fires only through hit volumes tagged "Fire", and climbs to every fire above one.
TEST_F(SmallFireTest, AParticleInAnInnerHitVolumeHitsBothStackedFires) {
  // Volume lies under Inner, which lies under Outer, and both of those carry a FireScript. Only
  // Volume has the "Fire" tag.
  StartWorld(R"({"name": "Stacked", "components": [{"type": "MissionScript", "carFireList": ["Outer"]}],
    "children": [{"name": "Outer", "components": [{"type": "FireScript", "health": 5}],
      "children": [{"name": "Inner", "components": [{"type": "FireScript", "health": 5, "colliderGameObject": "Outer/Inner/Volume"}],
        "children": [{"name": "Volume", "tag": "Fire", "components": [{"type": "BoxCollider", "isTrigger": true}]},
                     {"name": "Wall", "components": [{"type": "BoxCollider"}]}]}]}]})");
  mission->StartMission();
  fc::GameObject& inner = *engine.Find("Inner");
  // Spawned high up, and no frame runs afterwards, so the contacts passed by hand are the only
  // hits.
  fc::GameObject* particle = MySpawnManager::Spawn("WaterBullet", glm::vec3(0, 50, 0));
  ASSERT_NE(particle, nullptr);
  auto* water = particle->GetComponent<WaterBulletScript>();

  fc::Contact contact;
  contact.otherCollider = inner.transform().Find("Volume")->gameObject().GetComponent<fc::BoxCollider>();
  water->OnTriggerEnter(contact);
  EXPECT_EQ(inner.GetComponent<FireScript>()->health, 4);
  EXPECT_EQ(engine.Find("Outer")->GetComponent<FireScript>()->health, 4);

  // Wall hangs under the same two fires as Volume, so without the tag check this contact would
  // bring Inner down to 3.
  contact.otherCollider = inner.transform().Find("Wall")->gameObject().GetComponent<fc::BoxCollider>();
  water->OnTriggerEnter(contact);
  EXPECT_EQ(inner.GetComponent<FireScript>()->health, 4) << "untagged colliders are ignored";
}

TEST_F(SmallFireTest, WaterParticlesGoBackToThePoolAfterFiveSecondsOfEachLife) {
  // The mission is never started; the test needs only the particle pool that the world sets up.
  StartWorld(kOneFireScene);
  fc::GameObject* particle = MySpawnManager::Spawn("WaterBullet", glm::vec3(0, 200, 0));
  ASSERT_NE(particle, nullptr);
  particle->GetComponent<fc::Rigidbody>()->useGravity = false;
  Seconds(3.0);
  MySpawnManager::Despawn(particle);
  fc::GameObject* again = MySpawnManager::Spawn("WaterBullet", glm::vec3(0, 200, 0));
  ASSERT_EQ(again, particle) << "the pool hands the same copy out again";
  // The first life's five-second call would fall due 2 seconds into the second life. Being active
  // at 3 seconds shows it was dropped, and 3 + 2.1 = 5.1 seconds passes the second life's own
  // limit.
  Seconds(3.0);
  EXPECT_TRUE(again->activeSelf()) << "the first life's call does not cut the second life short";
  Seconds(2.1);
  EXPECT_FALSE(again->activeSelf());
}

TEST_F(SmallFireTest, AFallingParticleEnteringTheHitVolumeTakesOneHit) {
  StartWorld(kOneFireScene);
  mission->StartMission();
  FireScript& target = Fire("Fire1");
  Frames(2);
  const glm::vec3 volume = target.colliderGameObject->transform().position();
  fc::GameObject* particle = MySpawnManager::Spawn("WaterBullet", volume + glm::vec3(0, 4, 0));
  ASSERT_NE(particle, nullptr);
  // Long enough to fall 4 units into the volume, yet well short of the particle's five-second
  // life. Health 24 means that entering counts once, however many frames the particle spends
  // inside.
  Seconds(1.5);
  EXPECT_EQ(target.health, 24);
}

}  // namespace
}  // namespace game::test
