/*
 * Drives the frame and the life cycle of components, objects and scenes. Enabling a component
 * enrolls it in the lists of the phases it has hooks for and queues its first frame; RunFrame
 * drains that queue and walks the lists. Destroy and LoadScene only note a request, which RunFrame
 * carries out between animation and rendering. Requests are held as handles, since their target
 * may be gone by then. Scene changes and shutdown share UnloadScene, which destroys object trees
 * at once, disable hooks before destroy hooks.
 */
#include "engine/runtime/runtime.hpp"

#include <chrono>

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/object_pool.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/storage/preference_store.hpp"

namespace fc {

namespace {
// Set by the constructor and cleared only after Shutdown, so hooks that run during teardown can
// still reach Runtime::Current().
Runtime* current = nullptr;
}

// The components enrolled in one phase. Components enabled while the phase runs are appended and wait
// for the next pass; disabled ones leave a hole that is closed once the pass is over, so the list is
// never reshaped under an iteration.
class Runtime::PhaseList {
 public:
  explicit PhaseList(Phase phase) : phase_(static_cast<int>(phase)) {}

  void Add(Component& c) {
    // A slot of 0 or more means already enrolled; a second entry would step the component twice
    // and lose track of the first slot.
    if (c.phaseSlot_[phase_] >= 0) return;
    c.phaseSlot_[phase_] = static_cast<int>(items_.size());
    items_.push_back(&c);
  }
  void Remove(Component& c) {
    int slot = c.phaseSlot_[phase_];
    if (slot < 0) return;
    items_[slot] = nullptr;
    c.phaseSlot_[phase_] = -1;
    ++holes_;
    // During a pass the hole has to stay, because closing it would shift components under Run's
    // index; Run compacts at its end.
    if (!iterating_) Compact();
  }
  template <class F>
  void Run(F&& step) {
    iterating_ = true;
    const size_t count = items_.size();
    // Indexing stays valid when a step enables a component and items_ reallocates. Components
    // whose first-frame hook has not had its turn are passed over.
    for (size_t i = 0; i < count; ++i)
      if (Component* c = items_[i]; c && c->firstFrameDone_) step(*c);
    iterating_ = false;
    if (holes_) Compact();
  }
  size_t size() const { return items_.size() - holes_; }

 private:
  void Compact() {
    size_t out = 0;
    for (Component* c : items_)
      if (c) {
        // Each survivor's slot follows it, or a later Remove would clear another component's
        // entry: with A, hole, C, the last moves from slot 2 to slot 1. The write index never
        // passes the read position, so this works in place.
        c->phaseSlot_[phase_] = static_cast<int>(out);
        items_[out++] = c;
      }
    items_.resize(out);
    holes_ = 0;
  }

  int phase_;
  std::vector<Component*> items_;
  size_t holes_ = 0;
  bool iterating_ = false;
};

Runtime::Runtime(EngineOptions options)
    : options_(std::move(options)), events_([this] { return time_.unscaledTime(); }), random_(options_.seed) {
  assert(!current && "only one engine runs at a time");
  current = this;
  resources_ = std::make_unique<Resources>(options_.assetsDir);
  pool_ = std::make_unique<ObjectPool>(*this);
  if (options_.dataDir.empty()) {
    prefs_ = std::make_unique<PreferenceStore>(PreferenceStore::OpenInMemory());
  } else {
    auto opened = PreferenceStore::Open(std::filesystem::path(options_.dataDir) / "prefs.sqlite3");
    prefs_ = std::make_unique<PreferenceStore>(std::move(opened.store));
  }
  // The order is fixed: RunPhase indexes this vector by the enum's value and EnableComponent by 0,
  // 1 and 2.
  for (Phase p : {Phase::PhysicsStep, Phase::Frame, Phase::AfterFrame})
    phases_.push_back(std::make_unique<PhaseList>(p));
  persistentScene_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  activeScene_ = std::make_unique<Scene>(*this, "Untitled");
}

Runtime::~Runtime() {
  Shutdown();
  current = nullptr;
}

void Runtime::Shutdown() {
  // A null active scene marks a finished shutdown, so the base destructor's call does nothing
  // after a derived engine has already made one.
  if (!activeScene_) return;
  // Objects go with their steps run, as at a scene change, while every subsystem is still here.
  UnloadScene(*activeScene_);
  UnloadScene(*persistentScene_);
  routines_.StopAll();
  activeScene_.reset();
  persistentScene_.reset();
  // Systems go last because UnloadScene notifies them and the hooks of dying components may still
  // use them.
  systems_.clear();
}

Runtime* Runtime::Current() {
  return current;
}

void Runtime::RequestQuit() {
  application_.RequestQuit();
  events_.Record("quit", "quit");
}

void Runtime::DebugLog(const std::string& text) {
  events_.Record("log", text);
}

Resources& ResourcesForScripts() {
  return Runtime::Current()->resources();
}

void Runtime::RunFrame(double realDeltaSeconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point frameStart = Clock::now();
  FrameTimings timings;
  for (auto& [type, system] : systems_) system->OnFrameBegin();

  time_.BeginFrame(realDeltaSeconds);
  // Values that a full disk refused are written again once it takes them; the store paces the retries.
  if (prefs_->unsaved()) (void)prefs_->RetryUnsaved(time_.unscaledTime());
  // Comes before the phases because PhaseList::Run skips a component until its first frame is
  // done.
  RunPendingFirstFrames();

  const Clock::time_point physicsStart = Clock::now();
  while (time_.NextPhysicsStep()) {
    ++timings.physicsSteps;
    RunPhase(Phase::PhysicsStep, &ComponentHooks::onPhysicsStep);
    for (auto& [type, system] : systems_) system->OnPhysicsStep(time_.fixedDeltaTime());
    routines_.ResumePhysicsStep();
    // Lets components enabled during this step take part in the next physics step of the same
    // frame.
    RunPendingFirstFrames();
  }
  time_.EndPhysicsSteps();
  const Clock::time_point physicsEnd = Clock::now();

  RunPendingFirstFrames();
  RunPhase(Phase::Frame, &ComponentHooks::onFrame);
  routines_.ResumeFrame(time_);
  // A component enabled for the first time during the Frame phase or by a routine is skipped here;
  // its first frame comes in the next RunFrame.
  RunPhase(Phase::AfterFrame, &ComponentHooks::onAfterFrame);
  scheduler_.Run(time_.time());
  for (auto& [type, system] : systems_) system->OnHandOver();
  mainThread_.RunPending();
  for (auto& [type, system] : systems_) system->OnAnimate();

  // Entries hold absolute game times: Destroy(go, 2) at time 10 stores 12 and falls due in the
  // first frame whose time is 12 or more. The index stays put after an erase because the next
  // entry slides into its place.
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].first <= time_.time()) {
      if (auto* go = dynamic_cast<GameObject*>(Object::Resolve(delayedDestroys_[i].second))) Destroy(go);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Runs after the delayed entries so that those due now go in this frame, and before the scene
  // load so that it starts with the queues empty.
  FlushDestroyed();
  if (pendingSceneLoad_) {
    // The request and its callback are taken out before loading, so a LoadScene call made by
    // onFailure stays pending for the next frame.
    std::string name = std::move(*pendingSceneLoad_);
    pendingSceneLoad_.reset();
    auto onFailure = std::exchange(pendingSceneLoadFailed_, {});
    std::string error;
    if (!LoadSceneNow(name, &error)) {
      LogError("scene", error);
      if (onFailure) onFailure(error);
    }
  }

  const Clock::time_point renderStart = Clock::now();
  for (auto& [type, system] : systems_) system->OnRender();
  time_.EndFrame();
  const Clock::time_point frameEnd = Clock::now();
  auto seconds = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  timings.physicsSeconds = seconds(physicsStart, physicsEnd);
  timings.renderSeconds = seconds(renderStart, frameEnd);
  // Logic is everything before rendering less the physics part: with physics from 2 to 5 ms and
  // rendering from 9 ms, it is 9 - 3 = 6 ms.
  timings.logicSeconds = seconds(frameStart, renderStart) - timings.physicsSeconds;
  lastFrameTimings_ = timings;
}

// The member pointer picks which hook to call. It needs no null test, because EnableComponent
// enrolls a component only in phases whose hook is set.
void Runtime::RunPhase(Phase phase, ComponentHooks::Step ComponentHooks::*hook) {
  phases_[static_cast<int>(phase)]->Run([hook](Component& c) {
    if (c.enableCalled_) (c.hooks().*hook)(c);
  });
}

void Runtime::RunPendingFirstFrames() {
  // Steps may enable more components; those get their first frame in the same pass.
  while (!firstFramePending_.empty()) {
    // Swapping the queue out lets hooks append to firstFramePending_ while this batch is walked.
    // Handles are resolved one by one, as an earlier hook may have removed a later component.
    std::vector<ObjectHandle> batch;
    batch.swap(firstFramePending_);
    for (ObjectHandle h : batch) {
      auto* c = static_cast<Component*>(Object::Resolve(h));
      if (!c) continue;
      // Cleared before the enabled check, so a component disabled ahead of its first frame is
      // queued again when it is next enabled.
      c->firstFramePending_ = false;
      if (c->firstFrameDone_ || !c->enableCalled_) continue;
      c->firstFrameDone_ = true;
      if (c->hooks().onFirstFrame) c->hooks().onFirstFrame(*c);
    }
  }
}

// Runs the create hook once, then enables the component if it is wanted and its object is active.
// EnableComponent sends uncreated components here, and created_ is set before the hook so that the
// two cannot call each other endlessly.
void Runtime::ActivateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    c.created_ = true;
    if (c.hooks().onCreate) c.hooks().onCreate(c);
  }
  // Read after onCreate, since that hook may have disabled the component, enabled it already or
  // deactivated its object.
  if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy()) EnableComponent(c);
}

void Runtime::EnableComponent(Component& c) {
  if (c.enableCalled_ || c.destroyed_) return;
  if (!c.created_) {
    ActivateComponent(c);
    return;
  }
  // Set before any hook, so enabling again from onEnable does nothing, while disabling from there
  // finds the phase entries and removes them.
  c.enableCalled_ = true;
  const ComponentHooks& h = c.hooks();
  if (h.onPhysicsStep) phases_[0]->Add(c);
  if (h.onFrame) phases_[1]->Add(c);
  if (h.onAfterFrame) phases_[2]->Add(c);
  // The pending flag keeps a component that is switched off and on before its first frame from
  // being queued twice.
  if (!c.firstFrameDone_ && !c.firstFramePending_) {
    c.firstFramePending_ = true;
    firstFramePending_.push_back(c.handle());
  }
  if (h.onEnable) h.onEnable(c);
}

void Runtime::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  // Removing from a list the component never joined does nothing. A queued first frame stays
  // queued; RunPendingFirstFrames drops it when enableCalled_ is false.
  for (auto& phase : phases_) phase->Remove(c);
  if (c.hooks().onDisable) c.hooks().onDisable(c);
}

void Runtime::DeliverContact(GameObject& object,
                             void (*pick)(const ComponentHooks&, Component&, const Contact&),
                             const Contact& contact) {
  if (!object.activeInHierarchy()) return;
  // A contact hook may destroy the object or change its components, so both the reference and the
  // component count are checked again on each turn.
  Ref<GameObject> keep(&object);
  for (size_t i = 0; keep && i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (c.enableCalled_) pick(c.hooks(), c, contact);
  }
}

GameObject* Runtime::CreateObject(std::string name) {
  GameObject& go = activeScene_->CreateDormant(std::move(name), nullptr);
  ActivateTree(go);
  return &go;
}

void Runtime::ActivateTree(GameObject& root) {
  // Every object of the tree goes live first, so that a create step that looks at its children finds
  // them; the steps then run parents before children.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->live_ = true;
    for (Transform* child : go->transform().children()) stack.push_back(&child->gameObject());
  }
  root.UpdateActiveInHierarchy();
}

GameObject* Runtime::Instantiate(const Template& source, std::optional<glm::vec3> position,
                                 std::optional<glm::quat> rotation, Transform* parent) {
  DataError error;
  // The copy is built in its parent's scene when there is one, otherwise in the active scene.
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *activeScene_;
  auto roots = BuildObjects({&source.root}, true, source.file, scene, parent, *resources_, error);
  if (roots.empty()) {
    LogError("scene", error.ToString());
    return nullptr;
  }
  GameObject& go = *roots[0];
  // Placement comes before ActivateTree, so the create and enable hooks already see the final
  // position and rotation.
  if (position) go.transform().SetPosition(*position);
  if (rotation) go.transform().SetRotation(*rotation);
  if (source.root.keepThroughLoads && !parent) go.MoveToScene(*persistentScene_);
  ActivateTree(go);
  return &go;
}

GameObject* Runtime::Instantiate(const Asset<Template>& source, std::optional<glm::vec3> position,
                                 std::optional<glm::quat> rotation, Transform* parent) {
  if (!source) return nullptr;
  return Instantiate(*source, position, rotation, parent);
}

void Runtime::Destroy(GameObject* object, float delay) {
  // A delayed request does not set destroyPending_, so an immediate Destroy can still overtake it;
  // the late entry then resolves to nothing.
  if (!object || object->destroyPending_) return;
  if (delay > 0.0f) {
    delayedDestroys_.emplace_back(time_.time() + delay, object->handle());
    return;
  }
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // Marking the whole tree makes a later Destroy on a child a no-op. Only the top handle is
    // queued, since DestroyNow takes the children along.
    go->destroyPending_ = true;
    for (Transform* child : go->transform().children()) stack.push_back(&child->gameObject());
  }
  destroyQueue_.push_back(object->handle());
}

void Runtime::Destroy(Component* component) {
  // The transform cannot be destroyed by itself, because the hierarchy walks rely on each object
  // having one.
  if (!component || component == &component->gameObject().transform()) return;
  componentDestroyQueue_.push_back(component->handle());
}

void Runtime::FlushDestroyed() {
  // Destroy steps may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<ObjectHandle> components;
    // Swapped out so that hooks can queue more without disturbing this walk; the outer loop picks
    // up what they add.
    components.swap(componentDestroyQueue_);
    for (ObjectHandle h : components)
      if (auto* c = dynamic_cast<Component*>(Object::Resolve(h))) DestroyComponentNow(*c);
    std::vector<ObjectHandle> objects;
    objects.swap(destroyQueue_);
    for (ObjectHandle h : objects)
      if (auto* go = dynamic_cast<GameObject*>(Object::Resolve(h))) DestroyNow(*go);
  }
}

void Runtime::DestroyComponentNow(Component& c) {
  // Disabling comes first, so onDisable runs before onDestroy and no phase list keeps a pointer to
  // the component.
  DisableComponent(c);
  if (c.created_ && !c.destroyed_) {
    c.destroyed_ = true;
    if (c.hooks().onDestroy) c.hooks().onDestroy(c);
  }
  // Timed calls and routines are dropped before the list entry is erased, as they must not outlive
  // their component.
  scheduler_.CancelAll(c);
  scheduler_.ForgetOwner(c);
  routines_.StopAllOf(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
  // The type searches in the header keep answers per hierarchy version, so removing a component
  // has to count as a change.
  Scene::HierarchyChanged();
}

void Runtime::DestroyNow(GameObject& object) {
  // Disable steps first (the whole tree goes inactive), then destroy steps, then the objects go.
  object.live_ = false;
  object.UpdateActiveInHierarchy();
  // Parents are collected before their children, and siblings in reverse: a root with children A
  // and B gives root, B, A. Destroy hooks run in that order.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    tree.push_back(go);
    for (Transform* child : go->transform().children()) stack.push_back(&child->gameObject());
  }
  // References rather than plain pointers, because a destroy hook may remove other objects of this
  // tree.
  std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        if (c.hooks().onDestroy) c.hooks().onDestroy(c);
      }
      scheduler_.CancelAll(c);
      scheduler_.ForgetOwner(c);
    }
  }
  // A hook may already have removed the top object itself, for instance by changing the scene;
  // then nothing is left to discard.
  if (!Object::Resolve(refs[0].handle())) return;
  routines_.StopAllOf(object);
  Scene* scene = object.scene();
  if (scene) scene->DiscardDormant(object);
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (Transform* parent = object->transform().parent()) {
    // Only whole trees survive; keeping a child keeps its top-level ancestor, as players would expect.
    object = &parent->root()->gameObject();
  }
  object->MoveToScene(*persistentScene_);
}

// Destroys at once instead of through the queues, so the scene is emptied before the caller
// replaces it.
void Runtime::UnloadScene(Scene& scene) {
  for (auto& [type, system] : systems_) system->OnSceneUnload(scene);
  // The roots are copied because DestroyNow changes the scene's own list.
  std::vector<Ref<GameObject>> roots(scene.roots().begin(), scene.roots().end());
  for (auto& root : roots)
    if (root) DestroyNow(*root);
}

void Runtime::NewEmptyScene(const std::string& name) {
  UnloadScene(*activeScene_);
  activeScene_ = std::make_unique<Scene>(*this, name);
}

// A second call before the load replaces both the name and the callback of the first, whose
// callback is then not called.
void Runtime::LoadScene(const std::string& name, std::function<void(const std::string& error)> onFailure) {
  pendingSceneLoad_ = name;
  pendingSceneLoadFailed_ = std::move(onFailure);
}

bool Runtime::LoadSceneNow(const std::string& name, std::string* errorOut) {
  std::vector<ObjectData> objects;
  std::string file;
  DataError error;
  if (!resources_->ReadScene(name, objects, file, error)) {
    if (errorOut) *errorOut = error.ToString();
    return false;
  }
  // Build the new scene aside first: bad data leaves the running scene as it was.
  auto staging = std::make_unique<Scene>(*this, name);
  std::vector<const ObjectData*> tops;
  for (const ObjectData& o : objects) tops.push_back(&o);
  auto roots = BuildObjects(tops, false, file, *staging, nullptr, *resources_, error);
  // No roots is a failure only when the file listed objects; an empty scene loads normally.
  if (roots.empty() && !objects.empty()) {
    if (errorOut) *errorOut = error.ToString();
    return false;
  }
  // A successful load cancels an older waiting request. Requests made from here on, by unload or
  // create hooks, are kept.
  pendingSceneLoad_.reset();
  UnloadScene(*activeScene_);
  activeScene_ = std::move(staging);
  events_.Record("load", name);
  // Relies on roots[i] being built from objects[i]. The move comes before activation, so create
  // hooks find their object in its final scene.
  for (size_t i = 0; i < roots.size(); ++i)
    if (objects[i].keepThroughLoads) roots[i]->MoveToScene(*persistentScene_);
  // Activation waits until activeScene_ is the new scene, so hooks that search or create objects
  // work on that one.
  for (GameObject* root : roots) ActivateTree(*root);
  for (auto& [type, system] : systems_) system->OnSceneLoaded(*activeScene_);
  // A copy, so listeners may add or remove listeners; one removed during this loop is still called
  // this time.
  auto listeners = sceneLoadedListeners_;
  for (auto& [id, listener] : listeners) listener(*activeScene_);
  return true;
}

int Runtime::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  sceneLoadedListeners_.emplace_back(nextListenerId_, std::move(listener));
  // Returns the id just stored and then advances: the first listener gets 1.
  return nextListenerId_++;
}

void Runtime::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](auto& p) { return p.first == id; });
}

GameObject* Runtime::Find(std::string_view name) {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& go) {
    // The visit cannot stop early, so the test on found keeps the first match. The active scene is
    // walked first and wins over the persistent one.
    if (!found && go.activeInHierarchy() && go.name == name) found = &go;
  });
  return found;
}

GameObject* Runtime::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& go) {
    if (!found && go.activeInHierarchy() && go.tag == tag) found = &go;
  });
  return found;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> result;
  ForEachObject([&](GameObject& go) {
    if (go.activeInHierarchy() && go.tag == tag) result.push_back(&go);
  });
  return result;
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& visit) {
  activeScene_->ForEachObject(visit);
  persistentScene_->ForEachObject(visit);
}

}  // namespace fc
