#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/asset.hpp"

namespace fc {

struct TypeInfo;
class Resources;
class Scene;
class GameObject;
class Transform;

// Where data went wrong: the file, the JSON place (/objects/3/components/0/health) and what was expected.
struct DataError {
  std::string file;
  std::string pointer;
  std::string message;
  std::string ToString() const;
};

struct ComponentData {
  ComponentData();
  ComponentData(const ComponentData& other);
  ComponentData(ComponentData&& other) noexcept;
  ComponentData& operator=(const ComponentData& other);
  ComponentData& operator=(ComponentData&& other) noexcept;
  ~ComponentData();

  const TypeInfo* type = nullptr;
  // The entry's fields as read, written into the component when it is built. Boxed so that only the
  // readers include the parser.
  std::unique_ptr<nlohmann::json> fields;
  std::string pointer;
};

// One object of a scene or template file, as read; nothing is created until it is built.
struct ObjectData {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool keepThroughLoads = false;
  // The root of a template's tree (in its own file or expanded into a scene): paths in the fields of
  // the objects below resolve inside it.
  bool templateRoot = false;
  glm::vec3 position{0.0f};
  glm::vec3 eulerAngles{0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentData> components;
  std::vector<ObjectData> children;
  std::string pointer;
  // The objects of this tree, itself included, and its levels: the loader's limits are checked on them
  // before a template's tree is copied, so that templates that multiply cannot exhaust memory.
  int objectCount = 1;
  int treeDepth = 1;
};

// The most objects one scene or template may create, its templates' copies included; the village world
// makes about two thousand.
inline constexpr int kMaxDataObjects = 50000;
// The deepest tree of objects one scene or template may build; each level is a step of recursion.
inline constexpr int kMaxDataObjectDepth = 64;

// An object tree that can be created at run time, read from assets/templates/NAME.json (or a built-in
// resource under assets/resources/).
class Template {
 public:
  std::string name;
  std::string file;
  ObjectData root;
};

template <>
struct AssetTraits<Template> {
  static constexpr const char* kKind = "template";
};

// Reads one object (and its children) from JSON. Template instances ("template": NAME) are expanded
// from the named template with the entry's overrides. False with the first error.
// Adds a parsed child's objects and levels to its parent's, failing past kMaxDataObjects or
// kMaxDataObjectDepth with the child's place (and its template's name).
bool CountIn(ObjectData& parent, const ObjectData& child, const nlohmann::json& childJson,
             const std::string& file, const std::string& place, DataError& error);

bool ParseObjectData(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                     Resources& resources, ObjectData& out, DataError& error, int depth = 0);

// Creates the objects of a tree in a scene, not yet live (no step runs), with their fields written.
// Returns the top objects; on error returns nothing, leaves nothing behind and fills `error`.
std::vector<GameObject*> BuildObjects(const std::vector<const ObjectData*>& tops, bool isTemplate,
                                      const std::string& file, Scene& scene, Transform* parent,
                                      Resources& resources, DataError& error);

}  // namespace fc
