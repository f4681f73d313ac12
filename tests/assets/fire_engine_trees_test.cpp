// The fire engines' templates build the trees recorded in fire_engine_trees/: every object with its
// place, tag, layer, pose and every field of every component. The engines share one base template and
// differ by overrides; a change to the base or to an override that moves anything shows here as the
// first line that differs. After a change to an engine made on purpose, record the trees again:
//   FIRECREW_RECORD_TREES=1 build/tests/assets/test_assets --gtest_filter='*FireEngineTrees*'
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/core/game_fixture.hpp"

namespace game::test {
namespace {

std::string Number(double d) {
  char buffer[32];
  // Nine digits tell every float apart.
  std::snprintf(buffer, sizeof buffer, "%.9g", d);
  return buffer;
}

std::string Floats(const float* v, int n) {
  std::string s = "(";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + Number(v[i]);
  return s + ")";
}

std::string PathOf(const fc::GameObject& go, const fc::GameObject& root) {
  if (&go == &root) return ".";
  std::string path = go.name;
  for (const fc::Transform* t = go.transform().parent(); t && &t->gameObject() != &root; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

// A value in full: lists item by item, numbers exactly, references by their place in the tree.
std::string Print(const fc::Value& v, const fc::GameObject& root) {
  if (const auto* list = v.Get<fc::Value::List>()) {
    std::string s = "[";
    for (size_t i = 0; i < list->size(); ++i) s += (i ? " " : "") + Print((*list)[i], root);
    return s + "]";
  }
  if (const auto* d = v.Get<double>()) return Number(*d);
  if (const auto* v2 = v.Get<glm::vec2>()) return Floats(&v2->x, 2);
  if (const auto* v3 = v.Get<glm::vec3>()) return Floats(&v3->x, 3);
  if (const auto* v4 = v.Get<glm::vec4>()) return Floats(&v4->x, 4);
  if (const auto* h = v.Get<fc::ObjectHandle>()) {
    fc::Object* o = fc::Object::Resolve(*h);
    if (auto* go = dynamic_cast<fc::GameObject*>(o)) return "<" + PathOf(*go, root) + ">";
    if (auto* c = dynamic_cast<fc::Component*>(o))
      return "<" + PathOf(c->gameObject(), root) + ":" + fc::TypeRegistry::Instance().FindFor(*c)->name + ">";
    return "<none>";
  }
  return v.ToString();
}

void Dump(const fc::GameObject& go, const fc::GameObject& root, std::ostringstream& out) {
  const fc::Transform& t = go.transform();
  const glm::vec3 position = t.localPosition();
  const glm::quat q = t.localRotation();
  const float rotation[4] = {q.x, q.y, q.z, q.w};
  const glm::vec3 scale = t.localScale();
  out << PathOf(go, root) << " tag=" << go.tag << " layer=" << go.layer << " active=" << go.activeSelf()
      << " position=" << Floats(&position.x, 3) << " rotation=" << Floats(rotation, 4)
      << " scale=" << Floats(&scale.x, 3) << "\n";
  for (const auto& component : go.components()) {
    const fc::TypeInfo* info = fc::TypeRegistry::Instance().FindFor(*component);
    if (!info) continue;
    out << "  " << info->name << "\n";
    for (const fc::TypeInfo* type = info; type; type = type->base)
      for (const fc::FieldInfo& field : type->fields)
        if (field.get)
          out << "    " << field.name << " = " << Print(field.get(component.get()), root) << "\n";
  }
  for (int i = 0; i < t.childCount(); ++i) Dump(t.GetChild(i)->gameObject(), root, out);
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FireEngineTreesTest : public GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FireEngineTreesTest, BuildTheRecordedTree) {
  const std::string name = GetParam();
  fc::Asset<fc::Template> templ = engine.resources().GetTemplate(name);
  ASSERT_TRUE(templ) << engine.resources().lastError().ToString();
  fc::GameObject* root = engine.Instantiate(templ);
  ASSERT_NE(root, nullptr);
  std::ostringstream tree;
  Dump(*root, *root, tree);

  const std::filesystem::path recorded = std::filesystem::path(FIRECREW_TREES_DIR) / (name + ".txt");
  if (std::getenv("FIRECREW_RECORD_TREES")) {
    std::ofstream(recorded, std::ios::binary) << tree.str();
    GTEST_SKIP() << "recorded " << recorded;
  }
  const std::string expected = Read(recorded);
  ASSERT_FALSE(expected.empty()) << "no recorded tree at " << recorded;
  std::istringstream want(expected), got(tree.str());
  std::string wantLine, gotLine;
  for (int line = 1; std::getline(want, wantLine); ++line) {
    const bool more = static_cast<bool>(std::getline(got, gotLine));
    ASSERT_TRUE(more) << name << " ends before line " << line << ": " << wantLine;
    ASSERT_EQ(gotLine, wantLine) << name << " line " << line;
  }
  EXPECT_FALSE(std::getline(got, gotLine)) << name << " has more than was recorded: " << gotLine;
}

INSTANTIATE_TEST_SUITE_P(EveryEngine, FireEngineTreesTest,
                         ::testing::Values("FireEngine_1", "FireEngine_2", "FireEngine_3", "FireEngine_4",
                                           "FireEngine_5"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return param.param; });

}  // namespace
}  // namespace game::test
