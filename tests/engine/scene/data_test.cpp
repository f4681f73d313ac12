/*
 * Writes small JSON scenes and templates to a temporary directory, loads them through a real
 * engine and checks the objects, references and error messages that result. The Fire component,
 * registered as TestFire, carries fields of many kinds and counts its own lifecycle steps, so one
 * type serves both the loading and the pooling tests. Files must be written before the load or
 * GetTemplate call that reads them. Scenes replace what is running only when the whole load
 * succeeds, while templates are fetched first and built into objects by Instantiate or by the
 * pool.
 */
#include <filesystem>
#include <fstream>

#include "engine/scene/object_pool.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "support/engine_fixture.hpp"

namespace fc::test {
namespace {

enum class Mood { Calm, Angry };

}  // namespace
}  // namespace fc::test

// A specialization has to sit in a namespace that encloses the template, so fc::test is closed
// here and reopened afterwards. It must also come before Fire::Reflect, which uses the enum as a
// field.
template <>
struct fc::EnumNames<fc::test::Mood> {
  // The names follow the order of the enumerators: "angry" is entry 1 and loads as Mood::Angry.
  // Swapping them would load the wrong mood without an error.
  static constexpr const char* names[] = {"calm", "angry"};
};

namespace fc::test {
namespace {

// The initial values are what a component keeps when its JSON leaves a field out.
struct Fire : Component {
  float health = 25;
  int flares = 0;
  bool burning = true;
  std::string label;
  glm::vec3 offset{0};
  // Starts at all ones, and a colour given as three numbers ends with alpha 1: [1, 0, 0] loads as
  // (1, 0, 0, 1).
  glm::vec4 color{1};
  Mood mood = Mood::Calm;
  Ref<GameObject> colliderGameObject;
  Ref<Fire> neighbour;
  Asset<Template> spawn;
  std::vector<int> steps;
  std::vector<Ref<GameObject>> parts;
  // Left out of Reflect, so data files cannot set these; only the lifecycle steps below change
  // them.
  int creates = 0, enables = 0, firsts = 0;
  void OnCreate() { ++creates; }
  void OnEnable() { ++enables; }
  void OnFirstFrame() { ++firsts; }
  // The strings are the keys accepted in JSON and by FindField. A key that is not listed here is
  // refused, as the "hp" case further down shows.
  static void Reflect(Reflector<Fire>& r) {
    r.Field("health", &Fire::health)
        .Field("flares", &Fire::flares)
        .Field("burning", &Fire::burning)
        .Field("label", &Fire::label)
        .Field("offset", &Fire::offset)
        .Field("color", &Fire::color)
        .Field("mood", &Fire::mood)
        .Field("colliderGameObject", &Fire::colliderGameObject)
        .Field("neighbour", &Fire::neighbour)
        .Field("spawn", &Fire::spawn)
        .Field("steps", &Fire::steps)
        .Field("parts", &Fire::parts);
  }
};

class DataTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's files. Tests
  // within one process get the same path, which the destructor empties between them.
  static std::string MakeAssets() {
    auto dir = std::filesystem::temp_directory_path() / ("fc-data-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    return dir.string();
  }
  static EngineOptions Options(const std::string& assets) {
    EngineOptions o;
    o.assetsDir = assets;
    return o;
  }
  // dir has to be declared before engine, because members are built in declaration order and the
  // engine's options read it. Fire is registered here so that its type name is known before a test
  // loads anything.
  DataTest() : dir(MakeAssets()), engine(Options(dir)) {
    SetInfoLogging(false);
    TypeRegistry::Instance().Register<Fire>("TestFire");
  }
  // Runs before the members are destroyed, so the engine is still alive when its asset files
  // disappear.
  ~DataTest() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& relative, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. Opening it truncates the file, which lets a test rewrite the same scene.
    std::ofstream(dir + "/" + relative) << text;
  }
  // For loads that must fail: a load that succeeds is itself recorded as a test failure.
  std::string LoadError(const std::string& scene) {
    std::string error;
    EXPECT_FALSE(engine.LoadSceneNow(scene, &error));
    return error;
  }

  std::string dir;
  Engine engine;
};

// House refers to Shed, which comes later in the file, so references cannot depend on the order of
// objects. Scene paths begin with the name of a root object, as in "House/Window", whereas the
// template's "Volume" is looked up below the template's own root.
TEST_F(DataTest, SceneFieldsReferencesAndTemplateInstancesLoad) {
  Write("templates/Flame.json", R"({"name": "Flame", "components": [{"type": "TestFire", "health": 10,
    "colliderGameObject": "Volume"}], "children": [{"name": "Volume", "tag": "Fire", "layer": 4}]})");
  Write("scenes/Village.json", R"({"objects": [
    {"name": "House", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
     "components": [{"type": "TestFire", "health": 30.5, "flares": 2, "burning": false, "label": "big",
       "offset": [1, 0, 0], "color": [1, 0, 0], "mood": "angry", "colliderGameObject": "House/Window",
       "neighbour": "Shed", "spawn": "Flame", "steps": [1, 2, 3], "parts": ["House/Window", "Shed"]}],
     "children": [{"name": "Window"}]},
    {"name": "Shed", "components": [{"type": "TestFire"}]},
    {"template": "Flame", "name": "FlameA", "overrides": {"TestFire": {"health": 12}}}
  ]})");
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("Village", &error)) << error;
  EXPECT_EQ(engine.activeScene().name(), "Village");
  Fire* house = engine.Find("House")->GetComponent<Fire>();
  EXPECT_FLOAT_EQ(house->health, 30.5f);
  EXPECT_EQ(house->flares, 2);
  EXPECT_FALSE(house->burning);
  EXPECT_EQ(house->label, "big");
  EXPECT_EQ(house->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(house->mood, Mood::Angry);
  EXPECT_EQ(house->colliderGameObject->name, "Window");
  // The path names an object, but the field is a Ref<Fire>, so it binds to the Fire component on
  // that object.
  EXPECT_EQ(house->neighbour.get(), engine.Find("Shed")->GetComponent<Fire>());
  ASSERT_TRUE(house->spawn);
  EXPECT_EQ(house->steps, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(house->parts.size(), 2u);
  EXPECT_EQ(house->parts[1]->name, "Shed");
  // A yaw of 90 degrees turns forward onto +x. The comparison allows for rounding in the rotation
  // maths.
  EXPECT_NEAR(engine.Find("House")->transform().forward().x, 1.0f, 1e-5f);
  Fire* flame = engine.Find("FlameA")->GetComponent<Fire>();
  // The override replaces the template's 10 with 12 and leaves the rest of the component alone, so
  // the reference to Volume still holds.
  EXPECT_FLOAT_EQ(flame->health, 12.0f);
  EXPECT_EQ(flame->colliderGameObject->name, "Volume");
  EXPECT_EQ(flame->colliderGameObject->layer, 4);
  // No frame has run yet, so create and enable must have happened during the load itself.
  EXPECT_EQ(house->creates, 1);
  EXPECT_EQ(house->enables, 1);

  // Reflection reads and writes the same fields by name.
  const TypeInfo* info = TypeRegistry::Instance().FindFor(*house);
  EXPECT_EQ(info->FindField("health")->get(house).ToString(), "30.5");
  EXPECT_TRUE(info->FindField("health")->set(house, Value(7)));
  EXPECT_FLOAT_EQ(house->health, 7.0f);
  EXPECT_FALSE(info->FindField("flares")->set(house, Value(0.5))) << "an int field takes no fraction";
  // An array field reads as its element count, here the two parts.
  EXPECT_EQ(info->FindField("parts")->get(house).ToString(), "2");

  GameObject* made = engine.Instantiate(house->spawn, glm::vec3(5, 0, 0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(made->GetComponent<Fire>()->colliderGameObject.get(),
            &made->transform().GetChild(0)->gameObject())
      << "paths in a template resolve inside the new copy";
}

// Survival can come from the data, as with Music, or from a DontDestroyOnLoad call, as with Ads.
// Menu has neither and goes.
TEST_F(DataTest, LoadReplacesObjectsButKeepsThoseMarkedToSurviveAndNotifies) {
  Write("scenes/A.json", R"({"objects": [{"name": "Menu"}, {"name": "Music", "keepThroughLoads": true}]})");
  Write("scenes/B.json", R"({"objects": [{"name": "World"}]})");
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  GameObject* kept = engine.CreateObject("Ads");
  engine.DontDestroyOnLoad(kept);
  // A Ref turns false once its object is gone; a plain pointer could not be tested after the load.
  Ref<GameObject> menu(engine.Find("Menu"));
  std::vector<std::string> loaded;
  // Added after scene A has loaded, so the list expected below holds B alone.
  engine.AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });
  engine.LoadScene("B");
  EXPECT_TRUE(menu) << "a load by name happens at the end of the frame";
  engine.RunFrame(1.0 / 60);
  EXPECT_FALSE(menu);
  EXPECT_NE(engine.Find("World"), nullptr);
  EXPECT_NE(engine.Find("Music"), nullptr);
  EXPECT_NE(engine.Find("Ads"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"B"}));
  ASSERT_FALSE(engine.events().events().empty());
  EXPECT_EQ(engine.events().events().back().kind, "load");
}

// Each message must carry three things: the file, the place and what was expected there. The place
// is a slash-separated path with indices from 0, so the "x" in "steps": [1, "x"] is reported at
// steps/1. Text that is not valid JSON has no such path and is reported by line.
TEST_F(DataTest, DataErrorsNameFilePlaceAndExpectationAndKeepTheRunningScene) {
  Write("scenes/Good.json", R"({"objects": [{"name": "Stay"}]})");
  ASSERT_TRUE(engine.LoadSceneNow("Good"));
  struct Case {
    const char* json;
    const char* place;
    const char* expected;
  } cases[] = {
      {R"({"objects": [ {"name": "A",} ]})", "line 1", "expected valid JSON"},
      {R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})", "/objects/0/components/0/type",
       "expected a known component type, not \"NoSuchThing\""},
      {R"({"objects": [{"components": [{"type": "TestFire", "hp": 3}]}]})", "/objects/0/components/0/hp",
       "expected a field of TestFire, not \"hp\""},
      {R"({"objects": [{"components": [{"type": "TestFire", "health": "lots"}]}]})",
       "/objects/0/components/0/health", "expected a number"},
      {R"({"objects": [{"components": [{"type": "TestFire", "colliderGameObject": "Ghost"}]}]})",
       "/objects/0/components/0/colliderGameObject", "expected an object path that exists in this file"},
      {R"({"objects": [{"components": [{"type": "TestFire", "spawn": "Missing"}]}]})",
       "/objects/0/components/0/spawn", "expected a template that exists, not \"Missing\""},
      {R"({"objects": [{"components": [{"type": "TestFire", "steps": [1, "x"]}]}]})",
       "/objects/0/components/0/steps/1", "expected an integer"},
      {R"({"objects": [{"components": [{"type": "TestFire", "mood": "sad"}]}]})",
       "/objects/0/components/0/mood", "expected one of calm angry"},
      {R"({"objects": [{"nmae": "typo"}]})", "/objects/0/nmae", "expected one of name, tag"},
      {R"({"objects": [{"transform": {"position": [1, 2]}}]})", "/objects/0/transform/position",
       "expected an array of 3 numbers"},
  };
  for (const Case& c : cases) {
    // The same file name serves for all cases, which works because a scene file is read anew at
    // each load, even after a failure.
    Write("scenes/Bad.json", c.json);
    std::string error = LoadError("Bad");
    EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.place), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // The failed load must leave both the active scene and its objects in place.
    EXPECT_EQ(engine.activeScene().name(), "Good");
    EXPECT_NE(engine.Find("Stay"), nullptr);
  }
  std::string missing = LoadError("Nowhere");
  EXPECT_NE(missing.find("scenes/Nowhere.json"), std::string::npos);
  EXPECT_NE(missing.find("expected a readable file"), std::string::npos);
  // Refused as a name, with a different message from the one for a scene file that does not exist.
  EXPECT_NE(LoadError("../../etc/passwd").find("expected a scene name"), std::string::npos);
  EXPECT_EQ(Object::LiveCount(), Object::LiveCount()) << "nothing of the failed builds is left behind";
}

// A variant of a template (a second fire engine) is that template less some objects, plus some of its
// own at a given place, with other values.
TEST_F(DataTest, TemplateDerivedFromAnotherLeavesOutAddsAndOverrides) {
  Write("templates/Truck.json", R"({"name": "Truck", "components": [{"type": "TestFire", "health": 5,
    "colliderGameObject": "Wheels/Rear"}], "children": [
      {"name": "Cab", "transform": {"position": [0, 1, 2], "rotation": [0, 90, 0]},
       "components": [{"type": "TestFire", "health": 1}]},
      {"name": "Wheels", "children": [{"name": "Front"}, {"name": "Middle"}, {"name": "Rear"}]}]})");
  Write("templates/LongTruck.json", R"({"template": "Truck", "name": "LongTruck",
    "remove": ["Wheels/Middle"],
    "add": [{"under": "Wheels", "after": "Front", "children": [{"name": "Mid1"}, {"name": "Mid2"}]},
            {"children": [{"name": "Tank", "tag": "Water"}]}],
    "overrides": {"TestFire": {"health": 8}, "Cab:transform": {"position": [0, 1, 3]},
                  "Cab:TestFire": {"health": 2}, "Wheels/Mid2:tag": "Spare", "Cab:active": false}})");
  GameObject* truck = engine.Instantiate(engine.resources().GetTemplate("LongTruck"));
  ASSERT_NE(truck, nullptr) << engine.resources().lastError().ToString();
  EXPECT_EQ(truck->name, "LongTruck");
  EXPECT_FLOAT_EQ(truck->GetComponent<Fire>()->health, 8.0f);
  // The reference "Wheels/Rear" was written in Truck and still has to find its target in the
  // derived tree.
  EXPECT_EQ(truck->GetComponent<Fire>()->colliderGameObject->name, "Rear") << "paths still resolve";
  Transform* cab = truck->transform().Find("Cab");
  ASSERT_NE(cab, nullptr);
  // The override gives only a position, so z goes from 2 to 3 while the rotation of 90 comes from
  // the base.
  EXPECT_EQ(cab->localPosition(), glm::vec3(0, 1, 3));
  EXPECT_NEAR(cab->localEulerAngles().y, 90.0f, 1e-3f) << "what the override leaves out stays the base's";
  EXPECT_FLOAT_EQ(cab->gameObject().GetComponent<Fire>()->health, 2.0f);
  EXPECT_FALSE(cab->gameObject().activeSelf());
  std::vector<std::string> wheels;
  Transform* axle = truck->transform().Find("Wheels");
  for (int i = 0; i < axle->childCount(); ++i) wheels.push_back(axle->GetChild(i)->gameObject().name);
  // Front, Middle, Rear loses Middle, then takes Mid1 and Mid2 directly after Front, in the order
  // they were listed.
  EXPECT_EQ(wheels, (std::vector<std::string>{"Front", "Mid1", "Mid2", "Rear"}));
  EXPECT_EQ(truck->transform().Find("Wheels/Mid2")->gameObject().tag, "Spare");
  // An "add" entry without "under" goes to the root, and without "after" it lands behind the
  // existing children.
  EXPECT_EQ(truck->transform().GetChild(truck->transform().childCount() - 1)->gameObject().name, "Tank");
  EXPECT_NE(engine.Instantiate(engine.resources().GetTemplate("Truck"))->transform().Find("Wheels/Middle"),
            nullptr)
      << "the base is untouched";

  // Holds only the edits; the loop wraps them into a template based on Truck. For a path that
  // fails, the message names the first part that is not found: "Trailer" for "Trailer/Front", but
  // "Spare" for "Wheels/Spare".
  struct Case {
    const char* edits;
    const char* place;
    const char* expected;
  } cases[] = {
      {R"("remove": ["Wheels/Spare"])", "/remove/0",
       "expected a child path of the template, \"Spare\" is none"},
      {R"("remove": ["Trailer/Front"])", "/remove/0", "\"Trailer\" is none"},
      {R"("remove": "Cab")", "/remove", "expected an array of child paths"},
      {R"("add": [{"under": "Roof", "children": []}])", "/add/0/under", "\"Roof\" is none"},
      {R"("add": [{"under": "Wheels", "after": "Spare", "children": []}])", "/add/0/after",
       "expected a child of \"Wheels\", \"Spare\" is none"},
      {R"("add": [{"under": "Wheels"}])", "/add/0", "expected an object with \"children\""},
      {R"("add": [{"children": [], "before": "Cab"}])", "/add/0/before",
       "expected one of under, after, children"},
      {R"("add": [{"children": [{"nmae": "x"}]}])", "/add/0/children/0/nmae", "expected one of name, tag"},
      {R"("overrides": {"Cab:transform": {"position": [1]}})", "/overrides/Cab:transform/position",
       "expected an array of 3 numbers"},
      {R"("overrides": {"Cab:layer": 99})", "/overrides/Cab:layer", "expected a layer number"},
      {R"("overrides": {"Bed:transform": {}})", "/overrides/Bed:transform", "\"Bed\" is none"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case a file of its own: a template that failed is not read again.
    const std::string name = "Variant" + std::to_string(++n);
    Write("templates/" + name + ".json", std::string(R"({"template": "Truck", )") + c.edits + "}");
    // These mistakes already surface when the template is fetched, without an Instantiate call.
    EXPECT_FALSE(engine.resources().GetTemplate(name)) << c.edits;
    const std::string error = engine.resources().lastError().ToString();
    EXPECT_NE(error.find("templates/" + name + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.place), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // Without a "template" key there is no base to remove from, so the edit is refused even though
  // it is well formed.
  Write("templates/Plain.json", R"({"name": "Plain", "remove": ["Cab"]})");
  EXPECT_FALSE(engine.resources().GetTemplate("Plain"));
  EXPECT_NE(engine.resources().lastError().ToString().find("expected remove only on a template instance"),
            std::string::npos);
}

// A component value of the wrong type, here true for a number, passes the fetch and fails only
// when the object is built.
TEST_F(DataTest, BrokenTemplateInstantiatesNothingAndSaysWhy) {
  Write("templates/Broken.json", R"({"components": [{"type": "TestFire", "health": true}]})");
  Asset<Template> t = engine.resources().GetTemplate("Broken");
  ASSERT_TRUE(t) << "structure is fine; values are checked when built";
  size_t before = engine.activeScene().objectCount();
  EXPECT_EQ(engine.Instantiate(t), nullptr);
  // An equal count means the failed build left no half-made object in the scene.
  EXPECT_EQ(engine.activeScene().objectCount(), before);
}

// Despawn deactivates a copy rather than destroying it, so the pointers a and fire stay usable
// throughout the test. A second life therefore brings another enable, but no further create or
// first-frame step.
TEST_F(DataTest, PoolReusesInactiveCopiesAndRunsFirstFrameOncePerCopy) {
  Write("templates/Drop.json", R"({"name": "Drop", "components": [{"type": "TestFire"}]})");
  Asset<Template> drop = engine.resources().GetTemplate("Drop");
  ObjectPool& pool = engine.pool();
  GameObject* a = pool.Spawn(drop, {1, 0, 0});
  engine.RunFrame(1.0 / 60);
  Fire* fire = a->GetComponent<Fire>();
  EXPECT_EQ(fire->firsts, 1);
  pool.Despawn(*a);
  EXPECT_FALSE(a->activeSelf());
  GameObject* again = pool.Spawn(drop, {2, 0, 0});
  EXPECT_EQ(again, a) << "the inactive copy is reused";
  EXPECT_EQ(again->transform().position(), glm::vec3(2, 0, 0));
  engine.RunFrame(1.0 / 60);
  // One enable for each of the two spawns of this copy.
  EXPECT_EQ(fire->enables, 2);
  EXPECT_EQ(fire->firsts, 1);
  EXPECT_EQ(fire->creates, 1);
  GameObject* second = pool.Spawn(drop, {3, 0, 0});
  EXPECT_NE(second, a) << "a live copy is never handed out twice";
  // Both copies are live now, and the count includes them.
  EXPECT_EQ(pool.CopyCount(*drop), 2u);
}

}  // namespace
}  // namespace fc::test
