/*
 * Checks that type searches over the scenes return the same components in the same order as a
 * plain walk of the hierarchy with dynamic_cast. The walk supplies the expected answer, and a
 * helper holds the engine's list search and single search against it, with and without inactive
 * objects. The main test runs a list of changes in which later steps build on the state left by
 * earlier ones, so their order matters. The other tests cover an object destroyed between two
 * searches and type checks repeated on components of several concrete types.
 */
#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace fc::test {
namespace {

// A search for Base must also return Derived components, while Other shares nothing with them but
// Component.
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// Not a Component itself, so getting here from a Component pointer takes a cross-cast through
// Marked. The result points at another subobject, so a remembered "yes" is not enough: the address
// has to be adjusted too.
struct Marker {
  virtual ~Marker() = default;
};
struct Marked : Component, Marker {};

using SearchTest = EngineTest;

// What a search must answer: every object of both scenes in hierarchy order, asked with dynamic_cast.
template <class T>
std::vector<T*> Walk(Engine& engine, bool includeInactive) {
  std::vector<T*> found;
  engine.ForEachObject([&](GameObject& go) {
    // Tests the state in the hierarchy, so an object whose own flag is on is still skipped under
    // an inactive parent.
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (auto& c : go.components())
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  });
  return found;
}

template <class T>
void ExpectSearchesAgree(Engine& engine, const std::string& step) {
  for (bool includeInactive : {false, true}) {
    std::vector<T*> expected = Walk<T>(engine, includeInactive);
    // Comparing whole vectors checks order and duplicates as well as membership.
    EXPECT_EQ(engine.FindObjectsOfType<T>(includeInactive), expected)
        << step << " inactive=" << includeInactive;
    // The single search must name the first entry of the list, or null when the list is empty.
    EXPECT_EQ(engine.FindObjectOfType<T>(includeInactive), expected.empty() ? nullptr : expected.front())
        << step << " inactive=" << includeInactive;
  }
}

// Searches keep their answers between frames; each change below must show in the next answer, asked
// right after the change (the kept answer from before it is the fault this looks for).
TEST_F(SearchTest, KeptAnswersFollowEveryChangeOfTheHierarchy) {
  GameObject* a = engine.CreateObject("A");
  GameObject* b = engine.CreateObject("B");
  GameObject* c = engine.CreateObject("C");
  // The start is A, then B with children C and D. Base sits on D and Derived on B, so a Base
  // search gives B's component before D's.
  c->transform().SetParent(&b->transform());
  GameObject* d = engine.CreateObject("D");
  d->transform().SetParent(&b->transform());
  d->AddComponent<Base>();
  Derived* onB = b->AddComponent<Derived>();
  std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"nothing changed", [] {}},
      {"a component added before the first", [&] { a->AddComponent<Base>(); }},
      {"the first object deactivated", [&] { a->SetActive(false); }},
      {"a parent deactivated", [&] { b->SetActive(false); }},
      {"a child given a component under an inactive parent", [&] { c->AddComponent<Derived>(); }},
      {"the parent active again", [&] { b->SetActive(true); }},
      {"a parent's children reordered", [&] { d->transform().SetAsFirstSibling(); }},
      {"the child moved to the top, before its parent",
       [&] {
         // Detach first: the sibling index then counts among the roots, and C lands ahead of B,
         // which was its parent.
         c->transform().SetParent(nullptr);
         c->transform().SetAsFirstSibling();
       }},
      {"siblings reordered", [&] { b->transform().SetAsFirstSibling(); }},
      {"an object created", [&] { engine.CreateObject("F")->AddComponent<Derived>(); }},
      {"a component destroyed",
       [&] {
         engine.Destroy(onB);
         // Destroy takes effect when the frame ends, so one frame has to run before the
         // comparison.
         Frames(1);
       }},
      {"an object destroyed",
       [&] {
         engine.Destroy(c);
         Frames(1);
       }},
      {"an object kept through loads",
       [&] {
         // A has been inactive since the third step; switched on again, it counts in both kinds of
         // search once it is kept.
         a->SetActive(true);
         engine.DontDestroyOnLoad(a);
       }},
      {"a new scene", [&] { engine.NewEmptyScene("Next"); }},
      {"an object in the new scene", [&] { engine.CreateObject("E")->AddComponent<Base>(); }},
  };
  for (auto& [step, change] : steps) {
    change();
    ExpectSearchesAgree<Base>(engine, step);
    ExpectSearchesAgree<Derived>(engine, step);
    // No step adds an Other, so this search has to stay empty throughout.
    ExpectSearchesAgree<Other>(engine, step);
  }
}

TEST_F(SearchTest, DestroyedObjectReadsAsGoneFromAKeptAnswer) {
  GameObject* a = engine.CreateObject("A");
  a->AddComponent<Other>();
  // This search leaves an answer from before the destruction for the later ones to be wrong about.
  ASSERT_NE(engine.FindObjectOfType<Other>(), nullptr);
  engine.Destroy(a);
  EXPECT_NE(engine.FindObjectOfType<Other>(), nullptr) << "still there until the frame ends";
  Frames(1);
  EXPECT_EQ(engine.FindObjectOfType<Other>(), nullptr);
  EXPECT_TRUE(engine.FindObjectsOfType<Other>().empty());
}

// Components of several concrete types, asked for again and again: a type check remembered per concrete
// type must give what dynamic_cast gives, for base classes, exact types and a second base (cross-cast).
TEST_F(SearchTest, ComponentTypeChecksMatchDynamicCastWhenRepeated) {
  GameObject* go = engine.CreateObject("Mixed");
  go->AddComponent<Other>();
  go->AddComponent<Derived>();
  go->AddComponent<Marked>();
  go->AddComponent<Base>();
  // The first round meets each pair of types for the first time; the next two repeat the question.
  for (int round = 0; round < 3; ++round) {
    for (auto& c : go->components()) {
      Component* raw = c.get();
      EXPECT_EQ(ComponentCast<Base>(raw), dynamic_cast<Base*>(raw)) << round;
      EXPECT_EQ(ComponentCast<Derived>(raw), dynamic_cast<Derived*>(raw)) << round;
      EXPECT_EQ(ComponentCast<Other>(raw), dynamic_cast<Other*>(raw)) << round;
      // Non-null for the Marked component alone; the other three have to give null.
      EXPECT_EQ(ComponentCast<Marker>(raw), dynamic_cast<Marker*>(raw)) << round;
      EXPECT_EQ(ComponentCast<Component>(raw), raw);
    }
    EXPECT_EQ(go->GetComponent<Base>(), go->GetComponents<Base>().front());
    EXPECT_EQ(go->GetComponents<Base>().size(), 2u) << "Derived and Base";
    EXPECT_NE(go->GetComponent<Marker>(), nullptr);
  }
}

}  // namespace
}  // namespace fc::test
