/*
 * Pins down the conventions of transforms: angle order and axis directions, how poses combine
 * through parents, what reparenting keeps, and how children are ordered and found. Vectors are
 * compared within a small tolerance, because rotations leave rounding errors. The later tests use
 * the same hierarchy for messages that climb to ancestors and for searches by type, tag and name,
 * with a small component that counts what it receives. Objects are built through the engine
 * fixture, and the results are read directly after each change without running a frame.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/scene/type_registry.hpp"
#include "support/engine_fixture.hpp"

namespace fc::test {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerAnglesRoundTripInZThenXThenYOrder) {
  struct Case {
    glm::vec3 euler;
  } cases[] = {{{0, 0, 0}},    {{30, 0, 0}},    {{0, 90, 0}}, {{0, 0, 45}},
               {{10, 20, 30}}, {{350, 185, 2}}, {{85, 10, 5}}};
  for (auto& c : cases) {
    glm::quat q = QuatFromEuler(c.euler);
    glm::quat back = QuatFromEuler(EulerFromQuat(q));
    // A quaternion and its negative are the same rotation, so the absolute dot product has to be
    // near 1. The angles are not compared, since different triples can describe one rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f)
        << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  // Yaw turns forward toward +X; pitch down (positive X) turns it toward -Y.
  ExpectNear(QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(QuatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  // Angles read back in the range from 0 up to 360, so -90 returns as 270.
  ExpectNear(EulerFromQuat(QuatFromEuler({0, -90, 0})), {0, 270, 0});
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  GameObject* parent = engine.CreateObject("P");
  GameObject* child = engine.CreateObject("C");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  // With false the child keeps its local values. Keeping the world pose instead would give it a
  // local rotation that cancels the parent's yaw, and forward would stay at +Z.
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), the yaw of 90 turns it to
  // (2,0,0), and the parent's (10,0,0) makes (12,0,0).
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  // The same steps backwards: (12,0,0) less (10,0,0) is (2,0,0), turned back to (0,0,2) and halved
  // to (0,0,1).
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // The length stays 1 under a scale of 2, so directions take the rotation but not the scale.
  ExpectNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalValuesAsAsked) {
  GameObject* parent = engine.CreateObject("P");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* a = engine.CreateObject("A");
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetParent(&parent->transform(), true);
  ExpectNear(a->transform().position(), {1, 2, 3});
  // The world position stayed, so the local x became 1 - 5 = -4.
  ExpectNear(a->transform().localPosition(), {-4, 2, 3});
  GameObject* b = engine.CreateObject("B");
  b->transform().SetPosition({1, 2, 3});
  b->transform().SetParent(&parent->transform(), false);
  // Here the local (1,2,3) stayed, and the parent's x of 5 moves the object to 6.
  ExpectNear(b->transform().position(), {6, 2, 3});
  b->transform().SetParent(nullptr, true);
  ExpectNear(b->transform().position(), {6, 2, 3});
  // A detached object joins the end of the scene's root list.
  EXPECT_EQ(engine.activeScene().roots().back(), b);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
  GameObject* root = engine.CreateObject("Root");
  for (const char* n : {"A", "B", "C"})
    engine.CreateObject(n)->transform().SetParent(&root->transform(), false);
  Transform& r = root->transform();
  EXPECT_EQ(r.GetChild(1)->gameObject().name, "B");
  // The order becomes C, A, B, which moves A from index 0 to 1.
  r.GetChild(2)->SetSiblingIndex(0);
  EXPECT_EQ(r.GetChild(0)->gameObject().name, "C");
  // A "#" with a number picks a child by its index instead of its name.
  EXPECT_EQ(r.Find("#0")->gameObject().name, "C");
  EXPECT_EQ(r.Find("A")->GetSiblingIndex(), 1);
  // A scene path starts with the root's own name, while Transform::Find starts below the transform
  // it is called on.
  EXPECT_EQ(engine.activeScene().FindByPath("Root/B")->name, "B");
  EXPECT_EQ(r.Find("Nope"), nullptr);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject* go = engine.CreateObject("Eye");
  go->transform().SetPosition({0, 0, 0});
  go->transform().LookAt({10, 0, 10});
  ExpectNear(go->transform().forward(), glm::normalize(glm::vec3(1, 0, 1)));
  // The target is level with the eye, so LookAt is a pure yaw of 45 degrees and up does not tilt.
  ExpectNear(go->transform().up(), {0, 1, 0});
}

TEST_F(TransformTest, ACycleIsRefused) {
  GameObject* a = engine.CreateObject("A");
  GameObject* b = engine.CreateObject("B");
  b->transform().SetParent(&a->transform());
  // B is already below A, so this request would close a loop; A has to remain a root.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, WorldChangeCountSeesAncestorMoves) {
  GameObject* a = engine.CreateObject("A");
  GameObject* b = engine.CreateObject("B");
  b->transform().SetParent(&a->transform());
  uint64_t before = b->transform().worldChangeCount();
  a->transform().SetPosition({1, 0, 0});
  // B's local values were not touched. The test asks for a higher count, not for a particular
  // step.
  EXPECT_GT(b->transform().worldChangeCount(), before);
}

// Receives messages by name: Reflect ties each name to the method that the message calls.
struct Counter : Component {
  int hits = 0;
  float total = 0;
  void SetDamage() { ++hits; }
  void AddDamage(float amount) { total += amount; }
  static void Reflect(Reflector<Counter>& r) {
    r.Op("SetDamage", &Counter::SetDamage).Op("AddDamage", &Counter::AddDamage);
  }
};

TEST_F(TransformTest, MessageUpwardsReachesObjectAndAncestorsThatHandleIt) {
  TypeRegistry::Instance().Register<Counter>("TestCounter");
  GameObject* fire = engine.CreateObject("Fire");
  GameObject* volume = engine.CreateObject("HitVolume");
  GameObject* nested = engine.CreateObject("Nested");
  volume->transform().SetParent(&fire->transform());
  nested->transform().SetParent(&volume->transform());
  auto* onFire = fire->AddComponent<Counter>();
  auto* onVolume = volume->AddComponent<Counter>();
  // Nested has no Counter. The message climbs past it and does not stop at the first handler, so
  // both HitVolume and Fire count it.
  nested->SendMessageUpwards("SetDamage");
  Value amount(2.5);
  // The span only views the local amount, which must outlive the call. The double 2.5 arrives as
  // the method's float.
  nested->SendMessageUpwards("AddDamage", std::span<const Value>(&amount, 1));
  EXPECT_EQ(onFire->hits, 1);
  EXPECT_EQ(onVolume->hits, 1);
  EXPECT_FLOAT_EQ(onFire->total, 2.5f);
  onVolume->SetEnabled(false);
  // The disabled Counter is passed over, but the climb goes on to Fire, which reaches 2.
  nested->SendMessageUpwards("SetDamage");
  EXPECT_EQ(onVolume->hits, 1) << "disabled components do not receive messages";
  EXPECT_EQ(onFire->hits, 2);
}

TEST_F(TransformTest, FindsByTypeNameAndTagSeeActiveObjectsOnly) {
  GameObject* a = engine.CreateObject("A");
  a->tag = "Fire";
  a->AddComponent<Counter>();
  GameObject* b = engine.CreateObject("B");
  b->tag = "Fire";
  b->AddComponent<Counter>();
  a->SetActive(false);
  // A comes first in the hierarchy but is inactive, so the default search skips to B, and the one
  // that includes inactive objects returns A.
  EXPECT_EQ(engine.FindObjectOfType<Counter>(), b->GetComponent<Counter>());
  EXPECT_EQ(engine.FindObjectOfType<Counter>(true), a->GetComponent<Counter>());
  EXPECT_EQ(engine.Find("A"), nullptr);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Fire").size(), 1u);
  EXPECT_EQ(engine.activeScene().FindByName("A"), a) << "name lookups by path see inactive objects";
  GameObject* child = engine.CreateObject("Kid");
  child->transform().SetParent(&b->transform());
  child->AddComponent<Counter>();
  // B's own component counts along with Kid's, which makes 2.
  EXPECT_EQ(b->GetComponentsInChildren<Counter>().size(), 2u);
  // The search upwards begins at the object itself, so Kid's component wins over B's.
  EXPECT_EQ(child->GetComponentInParent<Counter>(), child->GetComponent<Counter>());
}

}  // namespace
}  // namespace fc::test
