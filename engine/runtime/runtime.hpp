#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/application.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "engine/core/random.hpp"
#include "engine/events/event_log.hpp"
#include "engine/runtime/engine_system.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/routine_runner.hpp"
#include "engine/time/scheduler.hpp"
#include "engine/time/time.hpp"

namespace fc {

class Template;
class Resources;
class ObjectPool;
class PreferenceStore;

struct EngineOptions {
  std::string assetsDir = FIRECREW_ASSETS_DIR;
  // Where preferences, analytics and logs go; empty keeps the preference store in memory.
  std::string dataDir;
  uint64_t seed = 0;
  bool headless = true;
};

// Runs the frame and owns the subsystems. Code reaches it through Runtime::Current(), the one documented
// accessor for the few static entry points the game needs; everything else goes through objects. It
// starts with no systems and no registered types: Engine (engine/engine.hpp) is this runtime with the
// standard ones installed, which the layers below the top cannot see.
// Where the last frame's real time went, in seconds: measured by RunFrame around its phases, for the
// frame log and the benchmarks.
struct FrameTimings {
  double physicsSeconds = 0.0;  // the physics steps: components' steps, the world, contacts, routines
  double logicSeconds = 0.0;    // input, first frames, per-frame steps, timed calls, animation, loads
  double renderSeconds = 0.0;   // the systems' render step: drawing and showing the frame
  int physicsSteps = 0;
};

class Runtime {
 public:
  explicit Runtime(EngineOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The running engine; nullptr when there is none.
  static Runtime* Current();

  const EngineOptions& options() const { return options_; }
  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  EventLog& events() { return events_; }
  Random& random() { return random_; }
  Application& application() { return application_; }
  Resources& resources() { return *resources_; }
  ObjectPool& pool() { return *pool_; }
  PreferenceStore& prefs() { return *prefs_; }
  // Work posted from other threads runs on the main thread after the frame's timed calls.
  MainThreadQueue& mainThread() { return mainThread_; }

  // Asks the app to close (recorded as a "quit" event; the live loop ends after this frame).
  void RequestQuit();
  // A debug line from game code: recorded as a "log" event, printed when events echo.
  void DebugLog(const std::string& text);

  // The player touched, clicked or pressed something (keys, buttons, pointers; the input layers call it).
  void NoteInput() { lastInput_ = time_.unscaledTime(); }
  // Real seconds since the player last did anything (since the start when nothing yet), for what waits
  // for an idle player, such as a menu backdrop that comes to rest.
  double secondsSinceInput() const { return time_.unscaledTime() - lastInput_; }

  // One frame: input, physics steps, per-frame steps, routines, after-frame steps, timed calls,
  // hand-overs from other threads, animation, deferred destruction, a pending scene load, render. See
  // docs/frame-order.md.
  void RunFrame(double realDeltaSeconds);
  const FrameTimings& lastFrameTimings() const { return lastFrameTimings_; }

  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }

  // A new, empty, active object at the top level of the active scene.
  GameObject* CreateObject(std::string name = "GameObject");
  // A copy of a template, created and enabled before this returns. nullptr (with a message) if the
  // template's data does not build.
  GameObject* Instantiate(const Template& source, std::optional<glm::vec3> position = std::nullopt,
                          std::optional<glm::quat> rotation = std::nullopt, Transform* parent = nullptr);
  GameObject* Instantiate(const Asset<Template>& source, std::optional<glm::vec3> position = std::nullopt,
                          std::optional<glm::quat> rotation = std::nullopt, Transform* parent = nullptr);
  // Destroys the object (with its children) or the component at the end of the frame, or after that
  // many seconds of game time.
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  // Keeps a top-level object (and its children) through scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // Loads a scene by name at the end of this frame, replacing every object but those kept through loads.
  // On bad data the current scene stays, the error is logged, and onFailure (if any) gets it.
  void LoadScene(const std::string& name, std::function<void(const std::string& error)> onFailure = {});
  // Loads it now. On bad data the current scene stays and the reason is in `error`.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  // Replaces the active scene with an empty one of that name (tests, tools).
  void NewEmptyScene(const std::string& name);
  int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  void RemoveSceneLoadedListener(int id);

  // Searches across the active and the persistent scene, in hierarchy order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // Active objects only, as game code expects.
  GameObject* Find(std::string_view name);
  GameObject* FindWithTag(std::string_view tag);
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  void ForEachObject(const std::function<void(GameObject&)>& visit);

  template <class T, class... Args>
  T* AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;

  // Used by GameObject and Component: run the steps that (de)activation calls for.
  void ActivateComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  // Delivers a contact hook to every enabled component of the object (physics uses it).
  void DeliverContact(GameObject& object, void (*pick)(const ComponentHooks&, Component&, const Contact&),
                      const Contact& contact);

 protected:
  // Unloads both scenes with their steps run and drops the systems; a derived engine calls it first in
  // its destructor so that components going away still find it.
  void Shutdown();

 private:
  class PhaseList;
  void RunPendingFirstFrames();
  void RunPhase(Phase phase, ComponentHooks::Step ComponentHooks::*hook);
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void UnloadScene(Scene& scene);
  void ActivateTree(GameObject& root);
  template <class T>
  static T* FirstInTree(GameObject& object, bool includeInactive);
  template <class T>
  static void AllInTree(GameObject& object, bool includeInactive, std::vector<T*>& out);

  EngineOptions options_;
  Time time_;
  double lastInput_ = 0.0;
  FrameTimings lastFrameTimings_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  EventLog events_;
  Random random_;
  Application application_;
  MainThreadQueue mainThread_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<ObjectPool> pool_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Scene> persistentScene_;
  std::unique_ptr<Scene> activeScene_;
  std::vector<std::unique_ptr<PhaseList>> phases_;
  std::vector<ObjectHandle> firstFramePending_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<ObjectHandle> componentDestroyQueue_;
  std::vector<std::pair<double, ObjectHandle>> delayedDestroys_;
  std::optional<std::string> pendingSceneLoad_;
  std::function<void(const std::string&)> pendingSceneLoadFailed_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners_;
  int nextListenerId_ = 1;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
};

// Game code asks for the same few objects every frame; a walk of the whole scene each time was most of
// a headless mission's time. An answer is kept with the hierarchy's version and holds while that stays
// the same; a kept object that reads as gone (a change the version missed) makes it walk again.
template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) {
  struct Kept {
    uint64_t version = 0;
    Ref<T> found;
    bool none = false;
  };
  static Kept kept[2];
  Kept& k = kept[includeInactive ? 1 : 0];
  const uint64_t version = Scene::hierarchyVersion();
  if (k.version == version) {
    if (k.none) return nullptr;
    if (T* t = k.found.get()) return t;
  }
  T* found = nullptr;
  for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
    for (GameObject* root : scene->roots()) {
      found = FirstInTree<T>(*root, includeInactive);
      if (found) break;
    }
    if (found) break;
  }
  k = {version, Ref<T>(found), found == nullptr};
  return found;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) {
  struct Kept {
    uint64_t version = 0;
    std::vector<Ref<T>> found;
  };
  static Kept kept[2];
  Kept& k = kept[includeInactive ? 1 : 0];
  const uint64_t version = Scene::hierarchyVersion();
  std::vector<T*> result;
  if (k.version == version) {
    result.reserve(k.found.size());
    for (const Ref<T>& ref : k.found) {
      T* t = ref.get();
      if (!t) break;
      result.push_back(t);
    }
    if (result.size() == k.found.size()) return result;
    result.clear();
  }
  for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
    for (GameObject* root : scene->roots()) AllInTree<T>(*root, includeInactive, result);
  k.version = version;
  k.found.assign(result.begin(), result.end());
  return result;
}

// The searches' walk in hierarchy order (parents before children). Below an inactive object nothing is
// active in the hierarchy, so a search for active objects skips the whole branch.
template <class T>
T* Runtime::FirstInTree(GameObject& object, bool includeInactive) {
  if (!includeInactive && !object.activeInHierarchy()) return nullptr;
  if (T* t = object.GetComponent<T>()) return t;
  for (Transform* child : object.transform().children())
    if (T* t = FirstInTree<T>(child->gameObject(), includeInactive)) return t;
  return nullptr;
}

template <class T>
void Runtime::AllInTree(GameObject& object, bool includeInactive, std::vector<T*>& out) {
  if (!includeInactive && !object.activeInHierarchy()) return;
  for (auto& c : object.components())
    if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
  for (Transform* child : object.transform().children())
    AllInTree<T>(child->gameObject(), includeInactive, out);
}

template <class T, class... Args>
T* Runtime::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = system.get();
  systems_.emplace_back(typeid(T), std::move(system));
  return raw;
}

template <class T>
T* Runtime::GetSystem() const {
  for (auto& [type, system] : systems_)
    if (type == typeid(T)) return static_cast<T*>(system.get());
  for (auto& [type, system] : systems_)
    if (auto* t = dynamic_cast<T*>(system.get())) return t;
  return nullptr;
}

}  // namespace fc
