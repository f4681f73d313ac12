// Every kind of broken data file the game may meet, each as a copy of the real assets with that one file
// broken: the error names the file and the place and says what was expected, and the game goes on (it
// runs frames afterwards; a crash or a hang fails the case, which ctest runs and times on its own).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/storage/data_directory.hpp"
#include "game/game_types.hpp"
#include "game/menus/game_localization.hpp"

namespace fc {
namespace {

// The table below reads the real files through this path while the statics are being initialised:
// its PlaceIn calls run then, not when a test starts. The path therefore has to stay defined above
// kCases.
const std::filesystem::path kAssets = FIRECREW_ASSETS_DIR;

// Binary mode keeps the bytes as they are on disk, so that offsets found here match what the
// reader counts. A file that cannot be opened gives an empty text and no error; the helpers below
// then fail, Replaced and PlaceIn through their missing-text message, WithValue through an
// exception from the parser.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Real(const std::string& file) {
  return ReadText(kAssets / file);
}

// The real file with one text replaced (which must be there).
std::string Replaced(const std::string& file, const std::string& from, const std::string& to) {
  std::string text = Real(file);
  // Only the first match is replaced. PlaceIn searches the same way, so with the same text both
  // speak of the same spot.
  const size_t at = text.find(from);
  // A function that returns a value cannot use ASSERT, so a missing text is reported and the file
  // comes back unbroken; the case then goes on, already marked as failed.
  EXPECT_NE(at, std::string::npos) << from << " is not in " << file;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The real file with the value at a JSON pointer set to a JSON text.
std::string WithValue(const std::string& file, const std::string& pointer, const std::string& valueJson) {
  // The file is parsed, changed and written out again on a single line, with the keys in sorted
  // order. Line and column of the original are lost, so cases built this way name their place by
  // JSON pointer. The new value has to be one that this parser holds: 1e39 is fine, while 1e400
  // would throw here, so such numbers go in through Replaced.
  nlohmann::json j = nlohmann::json::parse(Real(file));
  // A pointer to a key that does not exist adds it, which is how the unknown-field cases get their
  // extra key.
  j[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(valueJson);
  return j.dump();
}

// "line L column C" of a text in the real file, `offset` bytes into it: where a reader must point in the
// broken copy. `inserted` counts columns that the copy adds on that line before the place.
std::string PlaceIn(const std::string& file, const std::string& needle, size_t offset, size_t inserted = 0) {
  const std::string text = Real(file);
  const size_t at = text.find(needle);
  // No reader's message holds this text, so the case fails and shows what was missing.
  if (at == std::string::npos) return "(" + needle + " is not in " + file + ")";
  const size_t where = at + offset;
  // Both numbers count from 1, the column in bytes. In "health": 25 an offset of 10 passes the
  // eight characters of the quoted name, the colon and the space and lands on the 2; in a line
  // indented by six that is column 17.
  const size_t newline = text.rfind('\n', where);
  const size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(where), '\n');
  return "line " + std::to_string(line) + " column " + std::to_string(where - lineStart + 1 + inserted);
}

// Nested(3, "[", "1", "]") gives [[[1]]]. It joins plain text and builds no JSON value, so the
// depth can go far past what a reader accepts.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// A template whose root has `count` copies of another template as children.
std::string Copies(const std::string& name, const std::string& of, int count) {
  nlohmann::json j = {{"name", name}, {"children", nlohmann::json::array()}};
  for (int i = 0; i < count; ++i)
    j["children"].push_back({{"template", of}, {"name", "c" + std::to_string(i)}});
  return j.dump();
}

// A template of `levels` objects nested in each other, the innermost holding `inner`.
std::string Chain(const std::string& name, int levels, const nlohmann::json& inner) {
  // Wraps from the inside out, each pass making the node so far the only child of a new object;
  // the braces round node make a one-element array. The last object made is the root, so it trades
  // its level name for the template's. With 40 levels that gives 40 objects and the inner one
  // below them.
  nlohmann::json node = inner;
  for (int i = 0; i < levels; ++i) node = {{"name", "level" + std::to_string(i)}, {"children", {node}}};
  node["name"] = name;
  return node.dump();
}

// Which of the four loaders a case goes to. SetUp derives the path of the broken file from it, and
// the test picks the call.
enum class Reader { kTemplate, kScene, kLocalization, kBindings };

// One row of the table. files is a function that runs in SetUp, so the large texts exist only for
// their own case and a failed check inside Replaced is reported under it; place is plain text,
// worked out when the table is initialised.
struct BrokenCase {
  const char* name;
  Reader reader;
  // The asset to load: a template or scene name, unused for the localization table and the bindings.
  const char* asset;
  // The broken files, relative to assets/, with their text; the error must name the one that was read.
  std::function<std::map<std::string, std::string>()> files;
  // What the message must say about the place (a JSON pointer or "line L column C") and what was expected.
  std::string place;
  const char* expected;
};

// Relative to the assets folder. For templates and scenes SetUp builds the same path from the
// asset name, so "Fire" and templates/Fire.json have to be changed together.
const char* kFire = "templates/Fire.json";
const char* kWorld = "scenes/W0.json";
const char* kTable = "localization/MyGameLocalization.json";
const char* kBindings = "input/bindings.json";

std::map<std::string, std::string> One(const std::string& file, const std::string& text) {
  return {{file, text}};
}

// A new row needs a unique name of letters and digits, since it becomes part of the test's name.
// WithValue suits a value that parses, with a JSON pointer as the place; Replaced suits broken
// syntax or a number out of range, where PlaceIn can give line and column. Rows depend on the
// wording and layout of the real files, so an edit there can fail a row here.
const BrokenCase kCases[] = {
    // Numbers the fields cannot hold.
    {"NumberBeyondDouble", Reader::kTemplate, "Fire",
     [] { return One(kFire, Replaced(kFire, "\"health\": 25", "\"health\": 1e400")); },
     PlaceIn(kFire, "\"health\": 25", 10), "a number within the range of a double, not 1e400"},
    {"NegativeNumberBeyondDouble", Reader::kTemplate, "Fire",
     [] { return One(kFire, Replaced(kFire, "\"health\": 25", "\"health\": -2e308")); },
     PlaceIn(kFire, "\"health\": 25", 10), "range of a double"},
    {"FloatFieldBeyondFloat", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/gravity", "1e39")); },
     "/children/0/components/0/gravity", "a number that fits a float"},
    {"VectorFieldBeyondFloat", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/direction", "[0, 1e39, 0]")); },
     "/children/0/components/0/direction", "an array of 3 numbers"},
    {"ColourBeyondFloat", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/startColor", "[1, 1, -1e39, 1]")); },
     "/children/0/components/0/startColor", "an array of 3 or 4 numbers"},
    {"PositionBeyondFloat", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/1/transform/position", "[0, 1e39, 0]")); },
     "/children/1/transform/position", "an array of 3 numbers"},
    {"IntFieldOf2To40", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/maxParticles", "1099511627776")); },
     "/children/0/components/0/maxParticles", "an integer from -2147483648 to 2147483647"},
    {"IntFieldBeyondInt64", Reader::kTemplate, "Fire",
     [] {
       // This is 2 to the power of 64 less 1: the parser still holds it as an unsigned number, but
       // it is beyond the signed 64-bit range, so the refusal has to come from the field's own
       // check.
       return One(kFire, WithValue(kFire, "/children/0/components/0/maxParticles", "18446744073709551615"));
     },
     "/children/0/components/0/maxParticles", "an integer"},
    {"IntFieldWithFraction", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/maxParticles", "2.5")); },
     "/children/0/components/0/maxParticles", "an integer"},
    {"EnumNumberPastItsNames", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/simulationSpace", "7")); },
     "/children/0/components/0/simulationSpace", "one of World Local"},
    {"EnumNegative", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/blend", "-1")); },
     "/children/0/components/0/blend", "one of Alpha Additive"},
    {"EnumUnknownName", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/blend", "\"Glow\"")); },
     "/children/0/components/0/blend", "one of Alpha Additive"},
    {"NegativeParticleCount", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/maxParticles", "-5")); },
     "/children/0/components/0/maxParticles", "numbers of at least 0"},
    {"NegativeParticleRate", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0/components/0/rate", "-45")); },
     "/children/0/components/0/rate", "numbers of at least 0"},
    {"BurstOfAFractionOfAParticle", Reader::kTemplate, "AxeHit",
     [] {
       return One("templates/AxeHit.json",
                  WithValue("templates/AxeHit.json", "/components/0/bursts", "[[0, 2.5]]"));
     },
     "/components/0/bursts/0", "a burst [time, count] with a whole count of 0 or more"},
    {"BurstOfNoTime", Reader::kTemplate, "AxeHit",
     [] {
       return One("templates/AxeHit.json",
                  WithValue("templates/AxeHit.json", "/components/0/bursts", "[[14]]"));
     },
     "/components/0/bursts/0", "a burst [time, count]"},
    {"NegativeWaterCapacity", Reader::kScene, "W0",
     [] { return One(kWorld, Replaced(kWorld, "[120, 140, 160", "[120, -140, 160")); }, "carWaterList",
     "numbers of at least 0"},
    {"LayerOf2To40", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/1/layer", "1099511627776")); }, "/children/1/layer",
     "a layer number 0 to 31"},
    // Nesting and multiplying.
    {"TenThousandNestedChildren", Reader::kTemplate, "Fire",
     [] { return One(kFire, Nested(10000, "{\"name\": \"n\", \"children\": [", "{}", "]}")); },
     "line 1 column", "data nested at most 100 deep"},
    {"FieldValueInHundredThousandArrays", Reader::kTemplate, "Fire",
     [] {
       // The field already lies three levels deep: the root object, the components array and the
       // component. Brackets 1 to 97 take depths 4 to 100, and the 98th is the first past the
       // limit. It stands 97 columns after the first one, hence the 97 passed to PlaceIn.
       return One(kFire, Replaced(kFire, "\"health\": 25", "\"health\": " + Nested(100000, "[", "1", "]")));
     },
     PlaceIn(kFire, "\"health\": 25", 10, 97), "data nested at most 100 deep"},
    {"ObjectsNestedPastTheLimitThroughTemplates", Reader::kTemplate, "Fire",
     [] {
       // Either file alone keeps to both limits: 40 nested objects with their children arrays make
       // about 80 levels of JSON, below 100, and 41 objects, below 64. Joined through the template
       // they reach about 80 objects, so only a count that runs across templates can catch it.
       return std::map<std::string, std::string>{
           {kFire, Chain("Fire", 40, {{"template", "DeepPart"}, {"name", "part"}})},
           {"templates/DeepPart.json", Chain("DeepPart", 40, {{"name", "leaf"}})}};
     },
     "/children/0/children/0", "objects nested at most 64 deep"},
    {"TemplatesThatMultiply", Reader::kTemplate, "Fire",
     [] {
       // Each template is its root plus ten copies of the one before: 1, 11, 111, 1111 and 11111
       // objects for Bomb0 to Bomb4. Bomb5 has 1 + 4 x 11111 = 44445 after four copies, and the
       // fifth, at index 4, would make 55556, above 50000.
       std::map<std::string, std::string> files{{"templates/Bomb0.json", R"({"name": "Bomb0"})"}};
       for (int i = 1; i < 8; ++i)
         files["templates/Bomb" + std::to_string(i) + ".json"] =
             Copies("Bomb" + std::to_string(i), "Bomb" + std::to_string(i - 1), 10);
       files[kFire] = Copies("Fire", "Bomb7", 10);
       return files;
     },
     "Bomb5.json /children/4",
     "at most 50000 objects in one file (the copy of template \"Bomb4\" brings it to 55556)"},
    {"TemplateCycle", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0", R"({"template": "Fire"})")); }, "/template",
     "nested less than 16 deep"},
    {"TwoTemplatesInACycle", Reader::kTemplate, "Fire",
     [] {
       // Neither file names itself; the loop closes only over both. Fire has Ping as a child, and
       // Ping is a copy of Fire, so the nesting grows with each round until the depth limit ends
       // it.
       return std::map<std::string, std::string>{
           {kFire, R"({"name": "Fire", "children": [{"template": "Ping"}]})"},
           {"templates/Ping.json", R"({"template": "Fire"})"}};
     },
     "/template", "nested less than 16 deep"},
    // Names that would reach outside the assets.
    {"ParentFolderTemplateName", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0", R"({"template": "../scenes/W0"})")); },
     "/children/0/template", "expected a template that loads"},
    {"AbsoluteTemplateName", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0", R"({"template": "/etc/passwd"})")); },
     "/children/0/template", "expected a template that loads"},
    {"HugeTemplateName", Reader::kTemplate, "Fire",
     [] {
       // The row expects the name's length in the message; quoting the name itself would break the
       // test's limit of 4000 characters of log.
       return One(kFire,
                  WithValue(kFire, "/children/0", "{\"template\": \"" + std::string(100000, 'a') + "\"}"));
     },
     "/children/0/template", "(100000 bytes)"},
    {"ParentFolderSoundName", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/1/clip", "\"../../etc/passwd\"")); },
     "/components/1/clip", "a sound that exists"},
    {"MissingTemplate", Reader::kScene, "W0",
     [] { return One(kWorld, Replaced(kWorld, "\"template\": \"HUD\"", "\"template\": \"NoSuchHud\"")); },
     "/template", "expected a template that loads, \"NoSuchHud\""},
    // Bytes that are not text.
    {"NulByte", Reader::kTemplate, "Fire",
     [] { return One(kFire, Replaced(kFire, "\"Fire\"", std::string("\"Fi\0re\"", 7))); }, "line 2 column",
     "valid JSON"},
    {"InvalidUtf8InAText", Reader::kTemplate, "Fire",
     [] { return One(kFire, Replaced(kFire, "\"Flames\"", "\"Fla\xff\xfemes\"")); }, "line", "valid JSON"},
    {"Truncated", Reader::kTemplate, "Fire",
     [] { return One(kFire, Real(kFire).substr(0, Real(kFire).size() / 2)); }, "line", "valid JSON"},
    {"Empty", Reader::kTemplate, "Fire", [] { return One(kFire, ""); }, "line 1 column 1", "valid JSON"},
    {"Binary", Reader::kTemplate, "Fire", [] { return One(kFire, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
     "line 1 column 1", "valid JSON"},
    {"TrailingGarbage", Reader::kTemplate, "Fire", [] { return One(kFire, Real(kFire) + "}"); }, "line",
     "valid JSON"},
    // Wrong shapes and types.
    {"TopLevelArray", Reader::kTemplate, "Fire", [] { return One(kFire, "[1, 2, 3]"); }, "",
     "expected an object"},
    {"TopLevelNull", Reader::kTemplate, "Fire", [] { return One(kFire, "null"); }, "", "expected an object"},
    {"TextWhereANumberGoes", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/0/health", "\"hot\"")); }, "/components/0/health",
     "an integer"},
    {"NumberWhereATextGoes", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/name", "5")); }, "/name", "expected a text"},
    {"TextWhereABooleanGoes", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/1/loop", "\"yes\"")); }, "/components/1/loop",
     "a boolean"},
    {"ActiveNotBoolean", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/active", "1")); }, "/active", "expected true or false"},
    {"UnknownComponentType", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/0/type", "\"FireScriptt\"")); },
     "/components/0/type", "expected a known component type"},
    {"ComponentWithoutType", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/0", R"({"health": 3})")); }, "/components/0",
     "an object with a \"type\" text"},
    {"UnknownField", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/0/healthh", "3")); }, "/components/0/healthh",
     "expected a field of FireScript"},
    {"UnknownObjectKey", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/colour", "1")); }, "/colour", "expected one of name, tag"},
    {"ComponentsNotAnArray", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components", "{}")); }, "/components",
     "an array of components"},
    {"ChildrenNotAnArray", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children", "3")); }, "/children", "an array of objects"},
    {"ChildNotAnObject", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/0", "3")); }, "/children/0", "expected an object"},
    {"TransformNotAnObject", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/1/transform", "[0, 1, 0]")); },
     "/children/1/transform", "an object with position, rotation and scale"},
    {"PositionOfTwoNumbers", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/1/transform/position", "[0, 1]")); },
     "/children/1/transform/position", "an array of 3 numbers"},
    {"UnknownLayerName", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/children/1/layer", "\"Lava\"")); }, "/children/1/layer",
     "a layer number 0 to 31 or a layer name"},
    {"PathToNoObject", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/0/particleGameObject", "\"Nowhere\"")); },
     "/components/0/particleGameObject", "an object path that exists in this file"},
    {"ReferenceNotAText", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/0/particleGameObject", "7")); },
     "/components/0/particleGameObject", "an object path (text) or null"},
    {"MissingSound", Reader::kTemplate, "Fire",
     [] { return One(kFire, WithValue(kFire, "/components/1/clip", "\"no_such_sound\"")); },
     "/components/1/clip", "a sound that exists"},
    {"OverridesOnAPlainObject", Reader::kTemplate, "Fire",
     [] {
       // The override is well formed, so what is refused is its place: this child is an object
       // written out in the file, not a copy of a template.
       return One(kFire,
                  WithValue(kFire, "/children/1/overrides", R"({"BoxCollider": {"isTrigger": false}})"));
     },
     "/children/1/overrides", "overrides only on a template instance"},
    {"OverrideOfAComponentTheTemplateLacks", Reader::kScene, "W0",
     [] {
       return One(kWorld, Replaced(kWorld, "\"template\": \"HUD\"",
                                   "\"template\": \"HUD\", \"overrides\": {\"Camera\": {\"depth\": 1}}"));
     },
     "/overrides/Camera", "a component the template has"},
    // Scenes.
    {"SceneWithoutObjects", Reader::kScene, "W0", [] { return One(kWorld, R"({"name": "W0"})"); }, "",
     "an object with an \"objects\" array"},
    {"SceneWithAnUnknownKey", Reader::kScene, "W0",
     [] { return One(kWorld, WithValue(kWorld, "/lights", "[]")); }, "/lights",
     "expected only \"name\" and \"objects\""},
    {"SceneSyntaxError", Reader::kScene, "W0",
     [] { return One(kWorld, Replaced(kWorld, "\"objects\": [", "\"objects\" [")); }, "line 2 column 13",
     "valid JSON"},
    {"SceneObjectNotAnObject", Reader::kScene, "W0",
     [] { return One(kWorld, WithValue(kWorld, "/objects/0", "\"Camera\"")); }, "/objects/0",
     "expected an object"},
    {"SceneNumberBeyondDouble", Reader::kScene, "W0",
     [] { return One(kWorld, Replaced(kWorld, "[120, 140, 160", "[120, 1e999, 160")); }, "line",
     "range of a double"},
    // The localization table.
    {"TableSyntaxErrorNamesLineAndColumn", Reader::kLocalization, "",
     [] { return One(kTable, Replaced(kTable, "\"lng1\": \"Garage\"", "\"lng1\" \"Garage\"")); },
     PlaceIn(kTable, "\"lng1\": \"Garage\"", 14), "valid JSON"},
    {"TableTruncated", Reader::kLocalization, "", [] { return One(kTable, Real(kTable).substr(0, 3000)); },
     "line", "valid JSON"},
    {"TableNestedTooDeep", Reader::kLocalization, "", [] { return One(kTable, Nested(5000, "[", "", "]")); },
     "line 1 column 101", "data nested at most 100 deep"},
    {"TableNumberBeyondDouble", Reader::kLocalization, "",
     [] { return One(kTable, Replaced(kTable, "\"id\": 3,", "\"id\": 3e400,")); },
     PlaceIn(kTable, "\"id\": 3,", 6), "range of a double"},
    {"TableInvalidUtf8", Reader::kLocalization, "",
     [] { return One(kTable, Replaced(kTable, "\"Garage\"", "\"Gar\xc3\x28ge\"")); },
     PlaceIn(kTable, "\"Garage\"", 0).substr(0, PlaceIn(kTable, "\"Garage\"", 0).find(" column")),
     "valid JSON"},
    {"TableWithoutEntries", Reader::kLocalization, "", [] { return One(kTable, R"({"languages": []})"); },
     "/", "an \"entries\" array"},
    {"TableEntryNotAnObject", Reader::kLocalization, "",
     [] { return One(kTable, WithValue(kTable, "/entries/4", "\"Buy\"")); }, "/entries/4",
     "an entry whose id is its position 4"},
    {"TableEntryWithAnotherId", Reader::kLocalization, "",
     [] { return One(kTable, WithValue(kTable, "/entries/4/id", "40")); }, "/entries/4",
     "an entry whose id is its position 4"},
    {"TableTextNotAText", Reader::kLocalization, "",
     [] { return One(kTable, WithValue(kTable, "/entries/2/lng3", "17")); }, "/entries/2/lng3",
     "expected a text"},
    // The key bindings.
    {"BindingsSyntaxErrorNamesLineAndColumn", Reader::kBindings, "",
     [] { return One(kBindings, Replaced(kBindings, "\"keys\": {", "\"keys\" {")); }, "line 2 column 10",
     "valid JSON"},
    {"BindingsTruncated", Reader::kBindings, "",
     [] { return One(kBindings, Real(kBindings).substr(0, 200)); }, "line", "valid JSON"},
    {"BindingsNestedTooDeep", Reader::kBindings, "",
     [] { return One(kBindings, Nested(200, "{\"a\": ", "1", "}")); }, "line 1 column",
     "data nested at most 100 deep"},
    {"BindingsNumberBeyondDouble", Reader::kBindings, "",
     [] { return One(kBindings, Replaced(kBindings, "\"value\": 1}", "\"value\": 1e400}")); }, "line",
     "range of a double"},
    {"BindingsNotAnObject", Reader::kBindings, "", [] { return One(kBindings, "[]"); }, "",
     "a JSON object with \"keys\""},
    {"BindingsKeysNotAnObject", Reader::kBindings, "", [] { return One(kBindings, R"({"keys": 3})"); },
     "/keys", "an object of key names"},
    {"BindingOfUnknownKind", Reader::kBindings, "",
     [] { return One(kBindings, R"({"keys": {"W": {"jump": "gasButton"}}})"); }, "/keys/W", "binding"},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BrokenCase.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

// The real assets with the case's files swapped in, each folder a real directory of links to the real files.
class BrokenAssetsTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    DataDirectoryResult made = DataDirectory::CreateTemporary();
    ASSERT_TRUE(made.ok()) << made.error;
    scratch_ = made.directory;
    assets_ = scratch_.path() / "assets";
    for (const auto& folder : std::filesystem::directory_iterator(kAssets)) {
      const std::filesystem::path mirror = assets_ / folder.path().filename();
      if (!folder.is_directory()) {
        // Folder entries come in no fixed order, so a plain file may turn up before a folder has
        // created assets_. Creating it again does no harm.
        std::filesystem::create_directories(assets_);
        std::filesystem::create_symlink(folder.path(), mirror);
        continue;
      }
      // The folder has to be a real one. Were it a link, the remove and the write below would
      // reach through it into the real assets.
      std::filesystem::create_directories(mirror);
      for (const auto& file : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::create_symlink(file.path(), mirror / file.path().filename());
    }
    for (const auto& [file, text] : GetParam().files()) {
      // Takes away the link and not the real file behind it. Opening the path for writing without
      // this would follow the link and overwrite the real asset. For a file that the case adds,
      // such as Bomb0.json, there is nothing to remove, and that is no error.
      std::filesystem::remove(assets_ / file);
      std::ofstream(assets_ / file, std::ios::binary) << text;
    }
    const BrokenCase& c = GetParam();
    // A case may break several files, but this is the one handed to the reader, and its path must
    // show up in the message.
    const std::string read = c.reader == Reader::kTemplate ? std::string("templates/") + c.asset + ".json"
                             : c.reader == Reader::kScene  ? std::string("scenes/") + c.asset + ".json"
                             : c.reader == Reader::kLocalization ? kTable
                                                                 : kBindings;
    broken_ = (assets_ / read).string();
    SetInfoLogging(false);
  }
  // The engine lives inside the test body, so it is gone before its assets are removed.
  void TearDown() override { EXPECT_TRUE(scratch_.Remove()); }

  DataDirectory scratch_;
  std::filesystem::path assets_;
  std::string broken_;
};

// Loads the broken file, collects what the reader returned and logged, and checks that text for
// the file, the place and the expectation. The same engine then loads W0 and runs on, so that
// damage left by the failed load would show in those frames.
TEST_P(BrokenAssetsTest, NamesTheFileAndThePlaceAndTheGameGoesOn) {
  const BrokenCase& c = GetParam();
  EngineOptions options;
  options.assetsDir = assets_.string();
  Engine engine(options);
  // The types have to be registered before a load; otherwise a correct component would be refused
  // as an unknown type and hide the fault under test.
  game::RegisterGameTypes();
  // The localization is reached through static calls and not through this engine, so it is reset
  // before the load and again at the end.
  game::GameLocalization::Reset();

  std::string message;
  ::testing::internal::CaptureStderr();
  // The loaders report in different ways: templates through lastError or the log, scenes and
  // bindings through a string argument, the table through the log. When a scene or the bindings
  // load after all, the message is emptied, so a leftover text cannot pass the checks.
  switch (c.reader) {
    case Reader::kTemplate: {
      // A file that does not parse fails here; a field that does not build fails at the copy, with a log
      // line.
      Asset<Template> templ = engine.resources().GetTemplate(c.asset);
      if (!templ) message = engine.resources().lastError().ToString();
      // A template may parse and still be broken in a field, so getting one is no failure;
      // building an object from it is.
      if (templ && engine.Instantiate(templ)) ADD_FAILURE() << "the broken template built";
      break;
    }
    case Reader::kScene:
      if (engine.LoadSceneNow(c.asset, &message)) message.clear();
      break;
    case Reader::kLocalization:
      (void)game::GameLocalization::LoadFile(broken_);
      break;
    case Reader::kBindings: {
      KeyBindings bindings;
      if (bindings.Load(broken_, message)) message.clear();
      break;
    }
  }
  // Has to be taken before the second capture below, since GoogleTest allows one stderr capture at
  // a time.
  const std::string logged = ::testing::internal::GetCapturedStderr();
  // What the reader returned and what it logged on the way (a template's own error comes before the
  // instance's "does not load").
  message += "\n" + logged;
  // Messages quote what they must and no more: a megabyte of data never floods the log.
  EXPECT_LT(logged.size(), 4000u) << ShortText(logged, 400);
  EXPECT_NE(message.find(broken_), std::string::npos)
      << "the message does not name the file: " << ShortText(message, 600);
  EXPECT_NE(message.find(c.place), std::string::npos)
      << "the message does not name " << c.place << ": " << ShortText(message, 600);
  EXPECT_NE(message.find(c.expected), std::string::npos)
      << "the message does not say " << c.expected << ": " << ShortText(message, 600);

  // The game goes on: the world loads (or keeps the scene it has) and frames run.
  ::testing::internal::CaptureStderr();
  // The result is not checked, since in the scene cases W0 is itself the broken file. Thirty
  // frames are half a second of game time, and their log is thrown away because the same error may
  // appear again.
  std::string worldError;
  (void)engine.LoadSceneNow("W0", &worldError);
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60.0);
  (void)::testing::internal::GetCapturedStderr();
  game::GameLocalization::Reset();
}

// Runs the test once per row and uses the row's name in place of a number, so a single case can be
// picked by name.
INSTANTIATE_TEST_SUITE_P(EveryKind, BrokenAssetsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

}  // namespace
}  // namespace fc
