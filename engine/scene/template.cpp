/*
 * Turns JSON object entries into ObjectData trees, and those trees into dormant objects in a
 * scene. ParseObjectData recurses through the children; when an entry names a template it starts
 * from a copy of that template's tree and edits the copy in a fixed order: properties, components
 * and children, then remove, add, overrides and keepComponents. BuildObjects works from the parsed
 * data: it creates the whole hierarchy first, then writes the fields through a TreeLoader that
 * resolves object paths. Parsing admits only fields the component type can load, and building
 * relies on that. The first error stops either half and is handed back in a DataError.
 */
#include "engine/scene/template.hpp"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/scene/data_reading.hpp"
#include "engine/scene/field_traits.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

ComponentData::ComponentData() : fields(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
// Clones the boxed JSON, so editing the copy's fields leaves the source alone; template instances
// depend on this. A moved-from source has a null box and is copied as an empty object. The type
// pointer is shared, not owned.
ComponentData::ComponentData(const ComponentData& other)
    : type(other.type),
      fields(std::make_unique<nlohmann::json>(other.fields ? *other.fields : nlohmann::json::object())),
      pointer(other.pointer) {}
ComponentData::ComponentData(ComponentData&& other) noexcept = default;
// Makes a full copy first and then moves it in, so a copy that throws leaves the old value intact.
// The temporary selects the move assignment, so this does not call itself.
ComponentData& ComponentData::operator=(const ComponentData& other) {
  if (this != &other) *this = ComponentData(other);
  return *this;
}
ComponentData& ComponentData::operator=(ComponentData&& other) noexcept = default;
// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
ComponentData::~ComponentData() = default;

// Joins the parts that are present: with no file and the pointer /objects/3, the text is "(data)
// /objects/3: " and then the message.
std::string DataError::ToString() const {
  std::string s = file.empty() ? "(data)" : file;
  if (!pointer.empty()) s += " " + pointer;
  return s + ": " + message;
}

namespace {

// Exclusive bound: an entry at depth 15 may still name a template, one at depth 16 may not. The
// error text in ParseObjectData spells out the 16, so change both together.
constexpr int kMaxTemplateDepth = 16;

bool ParseTransform(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                    ObjectData& out, DataError& error) {
  if (!j.is_object())
    return DataFail(error, file, pointer, "expected an object with position, rotation and scale");
  for (auto& [key, value] : j.items()) {
    // Parts that are not listed keep the value already in `out`: the defaults for a new object,
    // the template's values for an instance.
    glm::vec3* target = key == "position"   ? &out.position
                        : key == "rotation" ? &out.eulerAngles
                        : key == "scale"    ? &out.scale
                                            : nullptr;
    if (!target)
      return DataFail(error, file, pointer + "/" + key, "expected one of position, rotation, scale");
    if (!ReadVec3(value, *target))
      return DataFail(error, file, pointer + "/" + key, "expected an array of 3 numbers");
  }
  return true;
}

// Checks the type and field names but not the values, which are kept as raw JSON until
// BuildObjects loads them. `out.fields` must not be null, so `out` may not be a moved-from object.
bool ParseComponent(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                    ComponentData& out, DataError& error) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return DataFail(error, file, pointer, "expected a component: an object with a \"type\" text");
  std::string typeName = j["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type || !type->IsComponent())
    return DataFail(error, file, pointer + "/type",
                    "expected a known component type, not \"" + typeName + "\"");
  out.type = type;
  out.pointer = pointer;
  *out.fields = nlohmann::json::object();
  for (auto& [key, value] : j.items()) {
    if (key == "type") continue;
    const FieldInfo* field = type->FindField(key);
    if (!field)
      return DataFail(error, file, pointer + "/" + key,
                      "expected a field of " + typeName + ", not \"" + key + "\"");
    // A field without a loader is refused here because BuildObjects calls `load` without testing
    // it.
    if (!field->load)
      return DataFail(error, file, pointer + "/" + key,
                      "\"" + key + "\" of " + typeName + " is not set from data");
    (*out.fields)[key] = value;
  }
  return true;
}

// The object at a child path below root ("Look/Cab"); the empty path is root itself. Null when a part
// of the path names no child, with that part in `missing`.
ObjectData* FindChildPath(ObjectData& root, const std::string& path, std::string& missing) {
  // The result points into the tree, so it holds only until a children vector along the path is
  // changed.
  ObjectData* target = &root;
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    ObjectData* next = nullptr;
    // When siblings share a name, the first one is taken.
    for (ObjectData& child : target->children)
      if (child.name == part) {
        next = &child;
        break;
      }
    // The comma expression stores the failing part for the error message and then returns null.
    if (!next) return missing = part, nullptr;
    target = next;
    // For "Look/Cab" the first pass takes "Look" and moves start to 5; the second finds no slash,
    // takes "Cab" and sets start to 8, the size, which ends the loop.
    start = slash == std::string::npos ? path.size() : slash + 1;
  }
  return target;
}

// Accepts a whole number in range or a known layer name, and leaves `out` untouched otherwise.
// 4294967296 stays out of range in 64 bits, where a 32-bit int would make it 0; a value such as
// 3.0 is not an integer to the JSON library and is refused.
bool ReadLayer(const nlohmann::json& value, int& out) {
  // Read wide, so that a huge number cannot wrap into a valid layer.
  if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < Layers::kCount) {
    out = value.get<int>();
    return true;
  }
  if (value.is_string() && Layers::NameToLayer(value.get<std::string>()) >= 0) {
    out = Layers::NameToLayer(value.get<std::string>());
    return true;
  }
  return false;
}

// One of an object's own properties, as an object entry writes it: "name", "tag", "layer", "active",
// "keepThroughLoads" or "transform" (whose parts not given stay as they are).
bool ParseObjectProperty(const std::string& key, const nlohmann::json& value, const std::string& file,
                         const std::string& place, ObjectData& out, DataError& error) {
  if (key == "name" || key == "tag") {
    if (!value.is_string()) return DataFail(error, file, place, "expected a text");
    (key == "name" ? out.name : out.tag) = value.get<std::string>();
  } else if (key == "layer") {
    if (!ReadLayer(value, out.layer))
      return DataFail(error, file, place, "expected a layer number 0 to 31 or a layer name");
  } else if (key == "active" || key == "keepThroughLoads") {
    if (!value.is_boolean()) return DataFail(error, file, place, "expected true or false");
    (key == "active" ? out.active : out.keepThroughLoads) = value.get<bool>();
  } else {
    // Whatever key is left is read as a transform, so callers must ask IsObjectProperty first. A
    // property added there needs its own branch here.
    return ParseTransform(value, file, place, out, error);
  }
  return true;
}

bool IsObjectProperty(const std::string& key) {
  return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "keepThroughLoads" ||
         key == "transform";
}

// Applies a template instance's overrides: {"Type": {fields}} for the instance's own object,
// {"Child/Path:Type": {fields}} for an object below it, {"Child/Path:+Type": {fields}} adds a component
// there, and {"Child/Path:transform": {...}} (or :tag, :layer, :active, :name) sets the child's own
// properties.
bool ApplyOverrides(const nlohmann::json& overrides, const std::string& file, const std::string& pointer,
                    ObjectData& root, DataError& error) {
  if (!overrides.is_object())
    return DataFail(error, file, pointer, "expected an object of \"[path:]Type\": {fields}");
  for (auto& [key, fields] : overrides.items()) {
    std::string place = pointer + "/" + key;
    // Splits at the last colon, so a child's name may itself hold one. "Look/Cab:Light" gives the
    // path "Look/Cab" and the type "Light"; a key with no colon is a type on the instance's root.
    size_t colon = key.rfind(':');
    std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
    std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
    std::string missing;
    ObjectData* target = FindChildPath(root, path, missing);
    if (!target)
      return DataFail(error, file, place,
                      "expected a child path of the template, \"" + missing + "\" is none");
    // Property names count only after a colon, so a bare "tag" is looked up as a component type.
    // The root can still be reached with an empty path, as in ":tag".
    if (colon != std::string::npos && IsObjectProperty(typeName)) {
      if (!ParseObjectProperty(typeName, fields, file, place, *target, error)) return false;
      continue;
    }
    ComponentData* component = nullptr;
    if (!typeName.empty() && typeName[0] == '+') {
      // "Child:+Type" adds a component of that type to the child, as an entry's "components" does for
      // the instance's own object.
      const TypeInfo* added = TypeRegistry::Instance().Find(typeName.substr(1));
      if (!added || !added->IsComponent())
        return DataFail(error, file, place,
                        "expected a known component type after +, not \"" + typeName + "\"");
      ComponentData c;
      c.type = added;
      *c.fields = nlohmann::json::object();
      target->components.push_back(std::move(c));
      // This pointer into the vector stays valid because nothing more is pushed until the next
      // key, which looks up its target again.
      component = &target->components.back();
      typeName = typeName.substr(1);
    }
    // Skipped in effect when a component was just added. Otherwise the first component of that
    // type is taken, so with duplicates the template's own comes before one the entry's
    // "components" appended.
    for (ComponentData& c : target->components)
      if (!component && c.type->name == typeName) {
        component = &c;
        break;
      }
    if (!component)
      return DataFail(error, file, place, "expected a component the template has, not \"" + typeName + "\"");
    if (!fields.is_object()) return DataFail(error, file, place, "expected an object of fields");
    // Merges field by field: fields not named keep the template's value, while a named one is
    // replaced whole, arrays and objects included.
    for (auto& [name, value] : fields.items()) {
      const FieldInfo* field = component->type->FindField(name);
      if (!field || !field->load)
        return DataFail(error, file, place + "/" + name,
                        "expected a field of " + typeName + ", not \"" + name + "\"");
      (*component->fields)[name] = value;
    }
    // Build errors for this component now point at the override, even for a field that came from
    // the template.
    component->pointer = place;
  }
  return true;
}

// A template placed for its looks only (a display model) keeps the listed component types throughout
// its tree and drops the rest, so none of its behaviour runs.
void KeepOnly(ObjectData& object, const std::set<std::string>& kept) {
  // Matches the exact type name. Objects stay in the tree even when they lose their last
  // component, so child paths and object counts do not change.
  std::erase_if(object.components, [&](const ComponentData& c) { return !kept.count(c.type->name); });
  for (ObjectData& child : object.children) KeepOnly(child, kept);
}

}  // namespace

bool CountIn(ObjectData& parent, const ObjectData& child, const nlohmann::json& childJson,
             const std::string& file, const std::string& place, DataError& error) {
  // The child's totals already include everything below it. A parent at 1 that takes two children
  // of 30000 goes to 30001 and then 60001, and the second one fails.
  parent.objectCount += child.objectCount;
  // A parent takes the depth of its deepest child plus its own level: a child of depth 3 makes it
  // at least 4.
  parent.treeDepth = std::max(parent.treeDepth, child.treeDepth + 1);
  // Names the template when the child is an instance of one, since the short entry in the file
  // does not show how many objects it brings. The text ends open, for the caller's new total.
  const std::string through =
      childJson.is_object() && childJson.contains("template") && childJson["template"].is_string()
          ? " (the copy of template \"" + ShortText(childJson["template"].get<std::string>()) +
                "\" brings it to "
          : " (this one brings it to ";
  if (parent.objectCount > kMaxDataObjects)
    return DataFail(error, file, place,
                    "expected at most " + std::to_string(kMaxDataObjects) + " objects in one file" + through +
                        std::to_string(parent.objectCount) + ")");
  if (parent.treeDepth > kMaxDataObjectDepth)
    return DataFail(error, file, place,
                    "expected objects nested at most " + std::to_string(kMaxDataObjectDepth) + " deep" +
                        through + std::to_string(parent.treeDepth) + ")");
  return true;
}

namespace {

// Counts a tree's objects and levels again after objects were left out or added deep inside it.
void Recount(ObjectData& object) {
  // Starts from the object alone and works bottom up, overwriting stale numbers: a root with two
  // leaves ends with 3 objects and 2 levels.
  object.objectCount = 1;
  object.treeDepth = 1;
  for (ObjectData& child : object.children) {
    Recount(child);
    object.objectCount += child.objectCount;
    object.treeDepth = std::max(object.treeDepth, child.treeDepth + 1);
  }
}

// "remove": ["Child/Path", ...] leaves those objects of the template out, with everything below them.
bool RemoveObjects(const nlohmann::json& paths, const std::string& file, const std::string& pointer,
                   ObjectData& root, DataError& error) {
  if (!paths.is_array()) return DataFail(error, file, pointer, "expected an array of child paths");
  // Paths are resolved one after another in the tree as already reduced. Listing "Look" and then
  // "Look/Cab" fails, because the first removal took the second object with it; the other order
  // works.
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string place = pointer + "/" + std::to_string(i);
    if (!paths[i].is_string() || paths[i].get<std::string>().empty())
      return DataFail(error, file, place, "expected a child path of the template");
    const std::string path = paths[i].get<std::string>();
    const size_t slash = path.rfind('/');
    std::string missing;
    // The parent is looked up rather than the object, since erasing needs the vector that holds
    // it. "Look/Cab" searches "Look" for "Cab", and a plain "Cab" searches the root's children, so
    // the root itself cannot be removed.
    ObjectData* parent =
        FindChildPath(root, slash == std::string::npos ? "" : path.substr(0, slash), missing);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // With no parent the iterator is only a placeholder; the test below checks `parent` first and
    // so does not compare it.
    auto it = parent ? std::find_if(parent->children.begin(), parent->children.end(),
                                    [&](const ObjectData& c) { return c.name == name; })
                     : std::vector<ObjectData>::iterator{};
    if (!parent || it == parent->children.end())
      return DataFail(error, file, place,
                      "expected a child path of the template, \"" + (parent ? name : missing) + "\" is none");
    // The counts on the objects above are stale from here until ParseObjectData calls Recount.
    parent->children.erase(it);
  }
  return true;
}

// "add": [{"under": "Child/Path", "after": "Sibling", "children": [objects]}, ...] puts new objects
// below a child of the template (its root when "under" is left out), after the named sibling or at the
// end.
bool AddObjects(const nlohmann::json& additions, const std::string& file, const std::string& pointer,
                Resources& resources, ObjectData& root, DataError& error, int depth) {
  if (!additions.is_array())
    return DataFail(error, file, pointer, "expected an array of {\"under\", \"after\", \"children\"}");
  for (size_t i = 0; i < additions.size(); ++i) {
    const std::string place = pointer + "/" + std::to_string(i);
    const nlohmann::json& addition = additions[i];
    if (!addition.is_object() || !addition.contains("children"))
      return DataFail(error, file, place,
                      "expected an object with \"children\" and maybe \"under\", \"after\"");
    for (auto& [key, value] : addition.items())
      if (key != "under" && key != "after" && key != "children")
        return DataFail(error, file, place + "/" + key,
                        "expected one of under, after, children; not \"" + key + "\"");
    std::string under, after;
    for (auto [key, text] : {std::pair{"under", &under}, std::pair{"after", &after}}) {
      if (!addition.contains(key)) continue;
      if (!addition[key].is_string()) return DataFail(error, file, place + "/" + key, "expected a text");
      *text = addition[key].get<std::string>();
    }
    std::string missing;
    // Resolved in the tree as it stands now, so an addition may go below an object that an earlier
    // one in the list put there.
    ObjectData* parent = FindChildPath(root, under, missing);
    if (!parent)
      return DataFail(error, file, place + "/under",
                      "expected a child path of the template, \"" + missing + "\" is none");
    // This iterator must survive until the insert below. The new objects are therefore gathered in
    // `made`, and the parent's children are not touched in between.
    auto at = parent->children.end();
    if (addition.contains("after")) {
      at = std::find_if(parent->children.begin(), parent->children.end(),
                        [&](const ObjectData& c) { return c.name == after; });
      if (at == parent->children.end())
        return DataFail(
            error, file, place + "/after",
            "expected a child of \"" + (under.empty() ? root.name : under) + "\", \"" + after + "\" is none");
      // Insertion goes before the iterator, so it steps past the named sibling: adding X and Y
      // after A in [A, B] gives [A, X, Y, B].
      ++at;
    }
    const nlohmann::json& children = addition["children"];
    if (!children.is_array())
      return DataFail(error, file, place + "/children", "expected an array of objects");
    std::vector<ObjectData> made;
    for (size_t k = 0; k < children.size(); ++k) {
      ObjectData child;
      // Keeps the same template depth, because nesting inside one file does not count as template
      // nesting; a "template" in the new entry is what raises it.
      if (!ParseObjectData(children[k], file, place + "/children/" + std::to_string(k), resources, child,
                           error, depth))
        return false;
      // Checked as they come, so that copies of a large template cannot pile up past the limit first.
      root.objectCount += child.objectCount;
      // Only the root's count grows here, and depth is not looked at. The caller's Recount sets
      // the levels in between and then checks both limits.
      if (root.objectCount > kMaxDataObjects)
        return DataFail(error, file, place + "/children/" + std::to_string(k),
                        "expected at most " + std::to_string(kMaxDataObjects) +
                            " objects in one file (this one brings it to " +
                            std::to_string(root.objectCount) + ")");
      made.push_back(std::move(child));
    }
    parent->children.insert(at, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  }
  return true;
}

}  // namespace

bool ParseObjectData(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                     Resources& resources, ObjectData& out, DataError& error, int depth) {
  if (!j.is_object()) return DataFail(error, file, pointer, "expected an object");
  if (j.contains("template")) {
    if (!j["template"].is_string())
      return DataFail(error, file, pointer + "/template", "expected a template name");
    if (depth >= kMaxTemplateDepth)
      return DataFail(error, file, pointer + "/template",
                      "expected templates nested less than 16 deep (a cycle?)");
    std::string templateName = j["template"].get<std::string>();
    // The depth goes along with the name, so that a chain of templates naming each other reaches
    // the limit instead of recursing without end.
    Asset<Template> source = resources.GetTemplate(templateName, depth + 1);
    if (!source)
      return DataFail(error, file, pointer + "/template",
                      "expected a template that loads, \"" + ShortText(templateName) +
                          "\" does not (see the message above)");
    // A deep copy, JSON fields included, so the edits below change this instance and not the
    // loaded template. It also brings the template's object count and depth, which the counting of
    // children continues from.
    out = source->root;
    out.templateRoot = true;
  }
  out.pointer = pointer;
  // A key added here must also be added to the error text below and handled either in the loop or
  // after it.
  static const std::set<std::string> known = {
      "name",     "tag",       "layer",  "active", "keepThroughLoads", "transform", "components", "children",
      "template", "overrides", "remove", "add",    "keepComponents"};
  // The JSON library's default object iterates in sorted key order, not file order, so no branch
  // may depend on what the file wrote first. Template, remove, add, overrides and keepComponents
  // only pass the name check here and are applied elsewhere in the function.
  for (auto& [key, value] : j.items()) {
    std::string place = pointer + "/" + key;
    if (!known.count(key))
      return DataFail(
          error, file, place,
          "expected one of name, tag, layer, active, keepThroughLoads, transform, components, children, "
          "template, overrides, remove, add, keepComponents; not \"" +
              key + "\"");
    if (IsObjectProperty(key)) {
      if (!ParseObjectProperty(key, value, file, place, out, error)) return false;
    } else if (key == "components") {
      if (!value.is_array()) return DataFail(error, file, place, "expected an array of components");
      for (size_t i = 0; i < value.size(); ++i) {
        ComponentData c;
        if (!ParseComponent(value[i], file, place + "/" + std::to_string(i), c, error)) return false;
        // On a template instance these are appended after the template's components and do not
        // replace one of the same type.
        out.components.push_back(std::move(c));
      }
    } else if (key == "children") {
      if (!value.is_array()) return DataFail(error, file, place, "expected an array of objects");
      for (size_t i = 0; i < value.size(); ++i) {
        ObjectData child;
        const std::string childPlace = place + "/" + std::to_string(i);
        if (!ParseObjectData(value[i], file, childPlace, resources, child, error, depth)) return false;
        // Runs before the child is stored, so a tree over the limit is dropped as soon as it is
        // met.
        if (!CountIn(out, child, value[i], file, childPlace, error)) return false;
        out.children.push_back(std::move(child));
      }
    }
  }
  // A template derived from another leaves out objects and adds its own, then overrides; overrides come
  // last so that they see the components and objects the entry itself added.
  for (const char* edit : {"remove", "add"}) {
    if (!j.contains(edit)) continue;
    const std::string place = pointer + "/" + edit;
    if (!j.contains("template"))
      return DataFail(error, file, place, std::string("expected ") + edit + " only on a template instance");
    const bool ok = edit[0] == 'r' ? RemoveObjects(j[edit], file, place, out, error)
                                   : AddObjects(j[edit], file, place, resources, out, error, depth);
    if (!ok) return false;
    // Both edits can change the tree far below the root, so the totals are rebuilt before the
    // limits are tested.
    Recount(out);
    if (out.objectCount > kMaxDataObjects || out.treeDepth > kMaxDataObjectDepth)
      return DataFail(error, file, place,
                      "expected at most " + std::to_string(kMaxDataObjects) + " objects nested at most " +
                          std::to_string(kMaxDataObjectDepth) + " deep (these bring it to " +
                          std::to_string(out.objectCount) + " objects, " + std::to_string(out.treeDepth) +
                          " deep)");
  }
  if (j.contains("overrides")) {
    if (!j.contains("template"))
      return DataFail(error, file, pointer + "/overrides", "expected overrides only on a template instance");
    if (!ApplyOverrides(j["overrides"], file, pointer + "/overrides", out, error)) return false;
  }
  if (j.contains("keepComponents")) {
    const std::string place = pointer + "/keepComponents";
    const nlohmann::json& keep = j["keepComponents"];
    if (!j.contains("template"))
      return DataFail(error, file, place, "expected keepComponents only on a template instance");
    std::set<std::string> kept;
    if (!keep.is_array()) return DataFail(error, file, place, "expected an array of component type names");
    for (const auto& name : keep) {
      if (!name.is_string() || !TypeRegistry::Instance().Find(name.get<std::string>()))
        return DataFail(error, file, place, "expected the names of known component types");
      kept.insert(name.get<std::string>());
    }
    // Comes last so that components brought in by the entry or its overrides are filtered too; one
    // that is not listed is dropped even if it was just added.
    KeepOnly(out, kept);
  }
  return true;
}

namespace {

// Gives the field loaders their context: it resolves object paths, hands out resources and
// remembers where a load failed. It holds the top objects by reference, so that vector must
// outlive it, and `self` and `scopeRoot` must be set before an object's fields are loaded.
class TreeLoader final : public FieldLoader {
 public:
  TreeLoader(Resources& resources, const std::vector<GameObject*>& tops, bool isTemplate)
      : resources_(resources), tops_(tops), isTemplate_(isTemplate) {}

  GameObject* self = nullptr;
  // The nearest template root at or above `self`, or null when the object is in no template.
  GameObject* scopeRoot = nullptr;
  std::string failure;
  // The place inside the current field's value, such as "/2/0" for the first element of the third,
  // appended to the error's pointer.
  std::string indexPath;

  // Resolves by the path's first characters: "." and "./" start at `self`, "../" climbs, "/"
  // starts at the top, and a plain path starts at the template root in scope or, without one,
  // among the top objects. Null means not found.
  GameObject* FindObject(const std::string& path) override {
    if (path == ".") return self;
    if (path.rfind("./", 0) == 0) return FindBelow(self, path.substr(2));
    if (path.rfind("../", 0) == 0) {
      GameObject* from = self;
      std::string rest = path;
      // Each "../" moves up one parent, and climbing above a top-level object gives null.
      // "../../Door" climbs twice and then looks for "Door"; "../" alone is the parent itself.
      while (rest.rfind("../", 0) == 0) {
        Transform* p = from->transform().parent();
        if (!p) return nullptr;
        from = &p->gameObject();
        rest = rest.substr(3);
      }
      return rest.empty() || rest == "." ? from : FindBelow(from, rest);
    }
    bool absolute = path.rfind('/', 0) == 0;
    std::string rest = absolute ? path.substr(1) : path;
    // A template has a single top object, so "/" stands for it and its name is not part of the
    // path. In a scene, the first name after "/" picks the top object.
    if (isTemplate_ && absolute) return rest.empty() ? tops_[0] : FindBelow(tops_[0], rest);
    // Keeps plain paths inside their own template instance, so two copies do not find each other's
    // objects. In a scene, a leading "/" gets past this to the objects outside.
    if (scopeRoot && !absolute) return FindBelow(scopeRoot, rest);
    size_t slash = rest.find('/');
    std::string first = rest.substr(0, slash);
    // The first top object with the name decides: if the rest of the path is not below it, a later
    // one of the same name is not tried.
    for (GameObject* top : tops_)
      if (top->name == first)
        return slash == std::string::npos ? top : FindBelow(top, rest.substr(slash + 1));
    return nullptr;
  }
  Resources& resources() override { return resources_; }
  void Fail(const std::string& expected) override {
    // Keeps the first message, which is closest to the cause; a later one from an outer loader is
    // ignored.
    if (failure.empty()) failure = "expected " + expected;
  }
  void PushIndex(size_t index) override {
    if (failure.empty()) indexPath += "/" + std::to_string(index);
  }
  void PopIndex() override {
    // Once a failure is recorded the path is frozen, so loaders that unwind do not erase it. A
    // failure in element 2 leaves "/2" although PopIndex still runs.
    if (!failure.empty()) return;
    size_t slash = indexPath.rfind('/');
    indexPath.erase(slash == std::string::npos ? 0 : slash);
  }

 private:
  static GameObject* FindBelow(GameObject* from, const std::string& path) {
    if (!from) return nullptr;
    Transform* t = from->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }

  Resources& resources_;
  const std::vector<GameObject*>& tops_;
  bool isTemplate_;
};

// Ties a created object to the data it came from. `data` points into the caller's trees, which
// must stay in place until the fields are written.
struct Made {
  GameObject* object;
  const ObjectData* data;
  GameObject* scopeRoot;
};

// Creates an object, its components and then its children, parents first, and records each in
// `made`. No fields are written yet, so that a reference may point to an object created later.
GameObject& CreateTree(const ObjectData& data, Scene& scene, GameObject* parent, GameObject* scopeRoot,
                       std::vector<Made>& made) {
  GameObject& go = scene.CreateDormant(data.name, parent);
  go.tag = data.tag;
  go.layer = data.layer;
  go.SetActive(data.active);
  Transform& t = go.transform();
  t.SetLocalPosition(data.position);
  t.SetLocalEulerAngles(data.eulerAngles);
  t.SetLocalScale(data.scale);
  // The order must stay that of the data, since BuildObjects finds each component again by its
  // index.
  for (const ComponentData& c : data.components) go.AddComponent(c.type->create(), *c.type->hooks);
  // Set before the object is recorded, so a template root's own fields also resolve inside it. A
  // nested instance replaces the scope for its own subtree only.
  if (data.templateRoot) scopeRoot = &go;
  made.push_back({&go, &data, scopeRoot});
  for (const ObjectData& child : data.children) CreateTree(child, scene, &go, scopeRoot, made);
  return go;
}

}  // namespace

// Works in two passes: the first creates all the trees, the second loads the fields, when each
// object and component a path can name already exists. A null `parent` makes the objects top-level
// ones.
std::vector<GameObject*> BuildObjects(const std::vector<const ObjectData*>& tops, bool isTemplate,
                                      const std::string& file, Scene& scene, Transform* parent,
                                      Resources& resources, DataError& error) {
  std::vector<GameObject*> roots;
  std::vector<Made> made;
  for (const ObjectData* top : tops)
    roots.push_back(&CreateTree(*top, scene, parent ? &parent->gameObject() : nullptr, nullptr, made));

  TreeLoader loader(resources, roots, isTemplate);
  for (auto& [go, data, scope] : made) {
    loader.self = go;
    loader.scopeRoot = scope;
    // Components were added in data order after the transform, so index i + 1 is data component i.
    for (size_t i = 0; i < data->components.size(); ++i) {
      const ComponentData& c = data->components[i];
      Component* instance = go->components()[i + 1].get();
      for (auto& [name, value] : c.fields->items()) {
        // Not null, because ParseComponent and ApplyOverrides refuse names the type does not have.
        const FieldInfo* field = c.type->FindField(name);
        loader.indexPath.clear();
        if (field->load(instance, value, loader)) continue;
        error = {file, c.pointer + "/" + name + loader.indexPath,
                 loader.failure.empty() ? "expected a valid value" : loader.failure};
        // Discards all the trees, not just the one that failed. The pointers in `made` are not
        // used after this, as the function returns at once.
        for (GameObject* root : roots) scene.DiscardDormant(*root);
        return {};
      }
    }
  }
  return roots;
}

}  // namespace fc
