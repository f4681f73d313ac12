/*
 * Answers a parsed query with a live value and, where the target can be changed, a closure that
 * writes it back. Resolve tries counts, then global words, then registered types, then objects by
 * name, and hands the starting value to Walk. Walk applies the remaining steps one by one through
 * ObjectMember and ComponentMember, and wraps the writer at each vector component or list entry so
 * that a write travels back to the owning field. Failures come back as a result with an error
 * text. ResolveObject reuses this path for commands that need an object, but tries object names
 * first.
 */
#include "engine/scenario/scenario_resolver.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/storage/preference_store.hpp"

namespace fc {

namespace {

// An empty `write` marks the value as read-only; `writeType` words what a writer accepts.
ScenarioResolved Ok(Value value, std::function<bool(const Value&)> write = {}, std::string writeType = {}) {
  ScenarioResolved r;
  r.ok = true;
  r.value = std::move(value);
  r.write = std::move(write);
  r.writeType = std::move(writeType);
  return r;
}

std::string StepText(const ScenarioQuery::Step& step) {
  std::string text = step.name;
  for (const ScenarioQuery::Child& c : step.children) {
    text += c.index >= 0 ? "/#" + std::to_string(c.index) : "/" + c.name;
  }
  for (int i : step.indices) text += "[" + std::to_string(i) + "]";
  return text;
}

// `endStep` is exclusive: Walk passes i to name the value before the failing step and i + 1 to
// include the step itself.
std::string PathText(const ScenarioQuery& q, size_t endStep) {
  std::string text;
  for (size_t i = 0; i < endStep && i < q.steps.size(); ++i) {
    if (i) text += ".";
    text += StepText(q.steps[i]);
  }
  return text;
}

// The writer of a transform vector, in the one place that knows the engine's setters.
template <class Get, class Set>
ScenarioResolved TransformVector(Transform& t, Get get, Set set) {
  // The writer keeps a Ref instead of the reference because it runs later than the read; a Ref
  // that yields null makes the write return false.
  Ref<Transform> ref(&t);
  return Ok(
      Value(get(t)),
      [ref, set](const Value& v) {
        glm::vec3 p;
        Transform* target = ref.get();
        if (!target || !v.ToVec3(p)) return false;
        set(*target, p);
        return true;
      },
      "vector (x,y,z)");
}

// Follows the base chain, so a class derived from Text also counts as a Text.
bool IsTypeOrBase(const TypeInfo* info, std::string_view name) {
  for (; info; info = info->base) {
    if (info->name == name) return true;
  }
  return false;
}

// Widget queries read the field of the UI component that shows it. Texts may also come from any
// component with a `text` field, so that the game's own labels answer; the other names are too common
// among game fields to guess.
struct WidgetQuery {
  const char* query;
  const char* types[2];
  const char* field;
  bool anyComponent;
  bool hasDefault;
  double defaultValue;
};
// `types` lists the preferred components, with nullptr for an unused slot. `alpha` is the one
// entry with a default: an object without a matching component answers 1.0.
constexpr WidgetQuery kWidgetQueries[] = {
    {"text", {"Text", "Label"}, "text", true, false, 0.0},
    {"value", {"Slider", "Scrollbar"}, "value", false, false, 0.0},
    {"alpha", {"CanvasGroup", nullptr}, "alpha", false, true, 1.0},
    {"interactable", {"Button", "Selectable"}, "interactable", false, false, 0.0},
    {"color", {"Image", "RawImage"}, "color", false, false, 0.0},
};

// The value is read now, while the writer looks the component up again through its Ref when
// called. A field without a setter gets no writer.
ScenarioResolved FieldOf(Component& c, const FieldInfo& field) {
  Ref<Component> ref(&c);
  std::function<bool(const Value&)> write;
  if (field.set) {
    auto set = field.set;
    write = [ref, set](const Value& v) {
      Component* target = ref.get();
      return target && set(target, v);
    };
  }
  return Ok(field.get(&c), std::move(write), field.typeName);
}

ScenarioResolved StaticOf(const StaticInfo& s) {
  return Ok(s.get(), s.set, s.typeName);
}

}  // namespace

// Visits the active scene before the persistent one, so on equal names the active scene's object
// wins. The visitor returns false to stop.
void ScenarioResolver::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
  bool stopped = false;
  for (Scene* scene : {&engine_.activeScene(), &engine_.persistentScene()}) {
    scene->ForEachObject([&](GameObject& go) {
      // The callback given to the scene returns nothing and cannot end the scene's own loop, so
      // the flag skips the visitor for the objects that remain.
      if (!stopped && !visit(go)) stopped = true;
    });
    if (stopped) return;
  }
}

// Returns the first object whose name matches and whose child path can be followed to the end. A
// namesake lacking one of the children does not end the search. The step's indices are ignored
// here; Walk deals with them.
GameObject* ScenarioResolver::FindObject(const ScenarioQuery::Step& step) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& go) {
    if (go.name != step.name) return true;
    Transform* at = &go.transform();
    for (const ScenarioQuery::Child& child : step.children) {
      Transform* next = nullptr;
      if (child.index >= 0) {
        // An index past the last child leaves `next` null, which rejects this candidate instead of
        // failing the whole search.
        if (child.index < at->childCount()) next = at->GetChild(child.index);
      } else {
        for (Transform* t : at->children()) {
          if (t->gameObject().name == child.name) {
            // The first child of that name is taken for good; a later sibling with the same name
            // is not tried if the rest of the path fails.
            next = t;
            break;
          }
        }
      }
      if (!next) return true;
      at = next;
    }
    found = &at->gameObject();
    return false;
  });
  return found;
}

// An instance on an active object ends the search at once. The first one on an inactive object is
// kept as second choice, so a component of a hidden panel can still be queried.
Component* ScenarioResolver::FindComponent(const TypeInfo& type) const {
  Component* inactive = nullptr;
  Component* active = nullptr;
  ForEachObject([&](GameObject& go) {
    for (const auto& c : go.components()) {
      if (!type.isInstance || !type.isInstance(*c)) continue;
      if (go.activeInHierarchy()) {
        active = c.get();
        return false;
      }
      if (!inactive) inactive = c.get();
    }
    return true;
  });
  return active ? active : inactive;
}

std::string ScenarioResolver::Describe(const Value& value) {
  Value normal = Normalize(value);
  return normal.ToString();
}

// Reduces a value to something comparable in a script: an object or component becomes its object's
// name, a list its length, an asset its name. A handle that resolves to neither becomes none.
// Other values pass unchanged.
Value ScenarioResolver::Normalize(const Value& value) {
  if (const ObjectHandle* h = value.Get<ObjectHandle>()) {
    Object* o = Object::Resolve(*h);
    if (auto* go = dynamic_cast<GameObject*>(o)) return Value(go->name);
    if (auto* c = dynamic_cast<Component*>(o)) return Value(c->gameObject().name);
    return Value();
  }
  if (const Value::List* list = value.Get<Value::List>()) return Value(static_cast<int64_t>(list->size()));
  if (const AssetName* a = value.Get<AssetName>()) return Value(a->name);
  return value;
}

// `handled` tells Resolve whether the answer is final. It starts true so that a failure inside
// `static` is reported as such instead of falling through to a type or object lookup; the last
// lines alone set it to false.
ScenarioResolved ScenarioResolver::Global(const ScenarioQuery& query, bool& handled) const {
  handled = true;
  const ScenarioQuery::Step& first = query.steps.front();
  const bool simpleFirst = first.children.empty() && first.indices.empty();
  // These words count only when they stand alone, so an object named `time` can still be reached
  // with a longer query.
  if (query.IsSimpleName()) {
    if (first.name == "scene") return Ok(Value(engine_.activeScene().name()));
    if (first.name == "time") return Ok(Value(engine_.time().time()));
    if (first.name == "realtime") return Ok(Value(engine_.time().unscaledTime()));
    if (first.name == "timescale") {
      Engine* engine = &engine_;
      return Ok(
          Value(static_cast<double>(engine_.time().timeScale())),
          [engine](const Value& v) {
            double d;
            // Returning false here leaves the time scale untouched for negative or non-numeric
            // input.
            if (!v.ToDouble(d) || d < 0.0) return false;
            engine->time().SetTimeScale(static_cast<float>(d));
            return true;
          },
          "number (0 or more)");
    }
  }
  // The steps serve only to show that something follows the dot; the key is cut from the source
  // text. `pref.level.1` drops the five characters of `pref.` and looks up `level.1`. No writer is
  // attached to the answer.
  if (simpleFirst && first.name == "pref" && query.steps.size() >= 2) {
    // A key may itself contain dots, so it is everything after "pref.".
    std::string key = query.source.substr(5);
    PreferenceStore& prefs = engine_.prefs();
    ScenarioResolved r;
    switch (prefs.TypeOf(key)) {
      case PreferenceType::kNone:
        // A missing key is still an ok answer with the value none; `absent` lets the caller tell
        // it from a failure.
        r = Ok(Value());
        r.absent = true;
        break;
      case PreferenceType::kInt:
        r = Ok(Value(static_cast<int64_t>(prefs.GetInt(key))));
        break;
      case PreferenceType::kFloat:
        r = Ok(Value(static_cast<double>(prefs.GetFloat(key))));
        break;
      case PreferenceType::kString:
        r = Ok(Value(prefs.GetString(key)));
        break;
    }
    return r;
  }
  if (simpleFirst && first.name == "static") {
    if (query.steps.size() < 3) return ScenarioResolved::Fail("expected static.CLASS.FIELD");
    const TypeInfo* type = TypeRegistry::Instance().Find(query.steps[1].name);
    if (!type) return ScenarioResolved::Fail("no class named '" + query.steps[1].name + "'");
    const StaticInfo* s = type->FindStatic(query.steps[2].name);
    if (!s) return ScenarioResolved::Fail(type->name + " has no static '" + query.steps[2].name + "'");
    // The static is the value of step 2, so the walk starts there: `static.Game.scores[1].x`
    // applies [1] first and then reads x.
    return Walk(StaticOf(*s), query, 2);
  }
  handled = false;
  return {};
}

// The order of the lookups decides what a shared name means: a global word hides a type, and a
// type hides an object of the same name. ResolveObject reverses the last pair for single-step
// queries.
ScenarioResolved ScenarioResolver::Resolve(const ScenarioQuery& query) const {
  if (query.kind == ScenarioQuery::Kind::Count) {
    const TypeInfo* type = TypeRegistry::Instance().Find(query.countType);
    if (!type || !type->isInstance)
      return ScenarioResolved::Fail("no component type named '" + query.countType + "'");
    int64_t count = 0;
    ForEachObject([&](GameObject& go) {
      for (const auto& c : go.components()) {
        // Counts components, not objects: two enabled instances on one active object add two, and
        // disabled ones add nothing.
        if (type->isInstance(*c) && c->isActiveAndEnabled()) ++count;
      }
      return true;
    });
    return Ok(Value(count));
  }
  if (query.steps.empty()) return ScenarioResolved::Fail("expected a query");
  bool handled = false;
  ScenarioResolved global = Global(query, handled);
  if (handled) return global;

  const ScenarioQuery::Step& first = query.steps.front();
  // A child path can only belong to an object, so `Canvas/Panel` skips the type lookup even if a
  // type is called Canvas.
  if (first.children.empty()) {
    if (const TypeInfo* type = TypeRegistry::Instance().Find(first.name)) {
      const StaticInfo* s = query.steps.size() > 1 ? type->FindStatic(query.steps[1].name) : nullptr;
      if (type->IsComponent() || type->isInstance) {
        // With an instance present the walk starts from its handle, and ComponentMember finds
        // instance fields as well as statics.
        if (Component* c = FindComponent(*type)) return Walk(Ok(Value(c->handle())), query, 0);
        // A class read by its name alone may answer with a static even when no instance exists.
        if (s) return Walk(StaticOf(*s), query, 1);
        return ScenarioResolved::Fail("no " + type->name + " in the loaded scenes");
      }
      // Here the type has no instances to search, so the second word must be a static.
      if (s) return Walk(StaticOf(*s), query, 1);
      if (query.steps.size() < 2)
        return ScenarioResolved::Fail(type->name + " is a class; expected " + type->name + ".STATIC");
      return ScenarioResolved::Fail(type->name + " has no static '" + query.steps[1].name + "'");
    }
  }
  GameObject* object = FindObject(first);
  if (!object) {
    // Asking whether a missing object exists is a valid question with the answer false. This holds
    // for exactly two steps; a longer query on a missing object fails.
    if (query.steps.size() == 2 && query.steps[1].name == "exists" && first.indices.empty())
      return Ok(Value(false));
    return ScenarioResolved::Fail("no object or type named '" + StepText(first) + "'");
  }
  return Walk(Ok(Value(object->handle())), query, 0);
}

// `current` is the value of steps[step].name (before that step's indices); the walk applies the indices,
// then reads each following step from what the previous one answered.
ScenarioResolved ScenarioResolver::Walk(ScenarioResolved current, const ScenarioQuery& query,
                                        size_t step) const {
  // The first round only applies indices, because the caller has already read that step's name.
  // Later rounds read the name from `current` and then apply their own indices.
  for (size_t i = step; i < query.steps.size(); ++i) {
    const ScenarioQuery::Step& s = query.steps[i];
    if (i > step) {
      const std::string& name = s.name;
      // `v` refers into `current` and changes with it, so whatever a writer needs later has to be
      // copied before `current` is assigned.
      const Value& v = current.value;
      glm::vec4 vec{0.0f};
      int size = 0;
      if (auto* v2 = v.Get<glm::vec2>()) vec = glm::vec4(*v2, 0, 0), size = 2;
      if (auto* v3 = v.Get<glm::vec3>()) vec = glm::vec4(*v3, 0), size = 3;
      if (auto* v4 = v.Get<glm::vec4>()) vec = *v4, size = 4;
      if (auto* q = v.Get<glm::quat>()) vec = glm::vec4(q->x, q->y, q->z, q->w), size = 4;
      // x y z w and r g b a name the same four places, so a color reads .r and a vector .x.
      int component = -1;
      if (name.size() == 1) {
        // The remainder maps both alphabets to one place: 'g' is at 5 and 5 % 4 gives 1, the same
        // as 'y'.
        std::size_t at = std::string_view("xyzwrgba").find(name[0]);
        if (at != std::string_view::npos) component = static_cast<int>(at % 4);
      }
      // The size check keeps `.z` off a two-part vector: component 2 is not below 2, so the query
      // ends in the "has no" error.
      if (size > 0 && component >= 0 && component < size) {
        auto parentWrite = current.write;
        // A component cannot be stored alone, so the writer rebuilds the vector and passes it to
        // the parent writer. Writing 5 to `position.x` when (1,2,3) was read sends (5,2,3). The
        // other components are those seen at resolution, so resolve again before writing if they
        // may have changed.
        Value whole = v;
        std::function<bool(const Value&)> write;
        if (parentWrite) {
          write = [parentWrite, whole, component](const Value& x) {
            double d;
            if (!x.ToDouble(d)) return false;
            Value updated = whole;
            if (auto* p2 = whole.Get<glm::vec2>()) {
              glm::vec2 c = *p2;
              c[component] = static_cast<float>(d);
              updated = Value(c);
            } else if (auto* p3 = whole.Get<glm::vec3>()) {
              glm::vec3 c = *p3;
              c[component] = static_cast<float>(d);
              updated = Value(c);
            } else if (auto* p4 = whole.Get<glm::vec4>()) {
              glm::vec4 c = *p4;
              c[component] = static_cast<float>(d);
              updated = Value(c);
            } else {
              // A quaternion's parts can be read, but a write to one of them is refused here.
              return false;
            }
            return parentWrite(updated);
          };
        }
        current = Ok(Value(static_cast<double>(vec[component])), std::move(write), "number");
      } else if (const ObjectHandle* h = v.Get<ObjectHandle>(); h || v.IsNone()) {
        // None and a handle that no longer resolves are treated alike: `exists` as the last word
        // answers false, and any other member is an error.
        Object* o = h ? Object::Resolve(*h) : nullptr;
        if (!o) {
          if (name == "exists" && i + 1 == query.steps.size()) return Ok(Value(false));
          return ScenarioResolved::Fail(PathText(query, i) + " is none");
        }
        if (auto* go = dynamic_cast<GameObject*>(o)) {
          current = ObjectMember(*go, name);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
          current = ComponentMember(*c, name);
        }
        if (!current.ok) return current;
      } else {
        return ScenarioResolved::Fail(PathText(query, i) + " is " + Describe(v) + ", which has no '" + name +
                                      "'");
      }
      if (!s.children.empty()) {
        return ScenarioResolved::Fail("a child path such as '" + StepText(s) +
                                      "' goes only on the first word");
      }
    }
    for (int index : s.indices) {
      // Each index works on the answer of the one before, so `grid[1][0]` takes list 1 and then
      // its entry 0.
      const Value::List* list = current.value.Get<Value::List>();
      if (!list) return ScenarioResolved::Fail(PathText(query, i + 1) + " is not a list");
      // Parsed indices are never negative, so the upper bound is the only one to check.
      if (index >= static_cast<int>(list->size())) {
        return ScenarioResolved::Fail(s.name + " has " + std::to_string(list->size()) + " entries, no [" +
                                      std::to_string(index) + "]");
      }
      auto parentWrite = current.write;
      // The copy must come before `current` is replaced below, since `list` points into it. It
      // also gives the writer a full list to send back.
      Value::List whole = *list;
      Value entry = whole[static_cast<size_t>(index)];
      std::function<bool(const Value&)> write;
      if (parentWrite) {
        write = [parentWrite, whole, index](const Value& x) {
          Value::List updated = whole;
          // Writers nest: setting `list[2].x` builds the new vector, puts it into a copy of the
          // list at entry 2, and passes that list to the writer of the field.
          updated[static_cast<size_t>(index)] = x;
          return parentWrite(Value(std::move(updated)));
        };
      }
      current = Ok(std::move(entry), std::move(write), "list entry");
    }
  }
  return current;
}

// Looks a word up as a built-in property, then as a widget query, then as a component type on this
// object. The earlier match wins, so a type named like a built-in property cannot be reached this
// way.
ScenarioResolved ScenarioResolver::ObjectMember(GameObject& go, const std::string& name) const {
  Ref<GameObject> ref(&go);
  // The parameter is a plain function pointer, so the lambda passed in must not capture; it
  // receives the object after the Ref has been checked.
  auto boolWriter = [ref](void (*apply)(GameObject&, bool)) {
    return [ref, apply](const Value& v) {
      bool b;
      GameObject* target = ref.get();
      if (!target || !v.ToBool(b)) return false;
      apply(*target, b);
      return true;
    };
  };
  if (name == "exists") return Ok(Value(true));
  if (name == "gameObject") return Ok(Value(go.handle()));
  if (name == "active" || name == "activeSelf") {
    // The two names differ only in reading: `active` includes the state of the parents,
    // `activeSelf` does not. Both write through SetActive.
    return Ok(Value(name == "active" ? go.activeInHierarchy() : go.activeSelf()),
              boolWriter([](GameObject& g, bool b) { g.SetActive(b); }), "boolean");
  }
  if (name == "name" || name == "tag") {
    bool isName = name == "name";
    // The writer takes a string value only; a number is refused, not converted.
    return Ok(
        Value(isName ? go.name : go.tag),
        [ref, isName](const Value& v) {
          GameObject* target = ref.get();
          const std::string* s = v.Get<std::string>();
          if (!target || !s) return false;
          (isName ? target->name : target->tag) = *s;
          return true;
        },
        "text");
  }
  if (name == "layer") {
    return Ok(
        Value(static_cast<int64_t>(go.layer)),
        [ref](const Value& v) {
          int64_t i;
          GameObject* target = ref.get();
          if (!target || !v.ToInt(i) || i < 0 || i > 31) return false;
          target->layer = static_cast<int>(i);
          return true;
        },
        "whole number from 0 to 31");
  }
  Transform& t = go.transform();
  if (name == "childCount") return Ok(Value(static_cast<int64_t>(t.childCount())));
  if (name == "siblingIndex") {
    Ref<Transform> tref(&t);
    return Ok(
        Value(static_cast<int64_t>(t.GetSiblingIndex())),
        [tref](const Value& v) {
          int64_t i;
          Transform* target = tref.get();
          if (!target || !v.ToInt(i) || i < 0) return false;
          target->SetSiblingIndex(static_cast<int>(i));
          return true;
        },
        "whole number");
  }
  if (name == "parent") {
    Transform* p = t.parent();
    // A root object answers none, so `parent.exists` is false for it and any other word after
    // `parent` fails.
    return Ok(p ? Value(p->gameObject().handle()) : Value());
  }
  if (name == "position") {
    return TransformVector(
        t, [](Transform& x) { return x.position(); }, [](Transform& x, glm::vec3 p) { x.SetPosition(p); });
  }
  if (name == "localPosition") {
    return TransformVector(
        t, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, glm::vec3 p) { x.SetLocalPosition(p); });
  }
  if (name == "eulerAngles") {
    return TransformVector(
        t, [](Transform& x) { return x.eulerAngles(); },
        [](Transform& x, glm::vec3 p) { x.SetEulerAngles(p); });
  }
  if (name == "localEulerAngles") {
    return TransformVector(
        t, [](Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, glm::vec3 p) { x.SetLocalEulerAngles(p); });
  }
  if (name == "localScale") {
    return TransformVector(
        t, [](Transform& x) { return x.localScale(); },
        [](Transform& x, glm::vec3 p) { x.SetLocalScale(p); });
  }
  // A component of a preferred type wins wherever it sits in the list. Otherwise the first
  // component that has the field is remembered, and used only if the row allows any component.
  for (const WidgetQuery& w : kWidgetQueries) {
    if (name != w.query) continue;
    Component* fallback = nullptr;
    const FieldInfo* fallbackField = nullptr;
    for (const auto& c : go.components()) {
      const TypeInfo* info = c->typeInfo();
      if (!info) continue;
      const FieldInfo* field = info->FindField(w.field);
      if (!field) continue;
      for (const char* typeName : w.types) {
        if (typeName && IsTypeOrBase(info, typeName)) return FieldOf(*c, *field);
      }
      if (!fallback) fallback = c.get(), fallbackField = field;
    }
    if (fallback && w.anyComponent) return FieldOf(*fallback, *fallbackField);
    // The default has no writer, because there is no component to store the value in.
    if (w.hasDefault) return Ok(Value(w.defaultValue));
    return ScenarioResolved::Fail(go.name + " has no widget with a " + w.field);
  }
  // The component on this very object is wanted here, unlike FindComponent, which searches both
  // scenes.
  if (const TypeInfo* type = TypeRegistry::Instance().Find(name); type && type->findOn) {
    if (Component* c = type->findOn(go)) return Ok(Value(c->handle()));
    return ScenarioResolved::Fail(go.name + " has no " + type->name);
  }
  return ScenarioResolved::Fail(go.name + " has no component or property '" + name + "'");
}

// The component's own `gameObject` and `enabled` come first, then its fields, its class's statics
// and finally its object's members, so a field called `position` hides the object's position.
ScenarioResolved ScenarioResolver::ComponentMember(Component& c, const std::string& name) const {
  if (name == "gameObject") return Ok(Value(c.gameObject().handle()));
  if (name == "enabled") {
    Ref<Component> ref(&c);
    return Ok(
        Value(c.enabled()),
        [ref](const Value& v) {
          bool b;
          Component* target = ref.get();
          if (!target || !v.ToBool(b)) return false;
          target->SetEnabled(b);
          return true;
        },
        "boolean");
  }
  if (const TypeInfo* info = c.typeInfo()) {
    if (const FieldInfo* field = info->FindField(name)) return FieldOf(c, *field);
    if (const StaticInfo* s = info->FindStatic(name)) return StaticOf(*s);
  }
  // Object queries after a component read its object: `FireScript.position`.
  ScenarioResolved viaObject = ObjectMember(c.gameObject(), name);
  // If the object cannot answer either, its error is dropped and the failure names the component
  // the script asked about.
  if (viaObject.ok) return viaObject;
  return ScenarioResolved::Fail(c.typeName() + " has no field '" + name + "'");
}

// Returns null with `error` set when the query does not lead to an object. A query that answers
// with a component yields the object carrying it, so `FireScript` works as a target when no object
// has that name.
GameObject* ScenarioResolver::ResolveObject(const ScenarioQuery& query, std::string& error) const {
  if (query.kind == ScenarioQuery::Kind::Path && query.steps.size() == 1 && query.steps[0].indices.empty()) {
    // A bare name is an object first: a command on `Truck` means the object even if a type shares it.
    if (GameObject* go = FindObject(query.steps[0])) return go;
  }
  // Longer or indexed queries, and names without a matching object, go through the general lookup,
  // where a type comes before an object.
  ScenarioResolved r = Resolve(query);
  if (!r.ok) {
    error = r.error;
    return nullptr;
  }
  if (const ObjectHandle* h = r.value.Get<ObjectHandle>()) {
    Object* o = Object::Resolve(*h);
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  }
  error = query.source + " is " + Describe(r.value) + ", not an object";
  return nullptr;
}

}  // namespace fc
