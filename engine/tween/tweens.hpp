#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object_handle.hpp"
#include "engine/runtime/engine_system.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_handle.hpp"

namespace fc {

class CanvasGroup;
class Runtime;
class GameObject;
class RectTransform;
class Time;

// Every running tween and delayed call of one engine, stepped once per frame in OnAnimate (after the
// timed calls, before deferred destruction). A tween holds its target by handle: when the target is
// destroyed the tween ends quietly, without its completion action. Tweens started during a step, from a
// completion action say, take their first step in the next frame, losing no time.
//
// Game code uses the static front `Tween`; this class is the engine's side of it.
class Tweens final : public EngineSystem {
 public:
  explicit Tweens(const Time& time) : time_(time) {}

  // The engine's tween system, added on first use. Systems are best added at start-up (the engine
  // iterates its system list during a frame), so start-up code should call this once.
  static Tweens& Of(Runtime& engine);

  void OnAnimate() override;

  TweenHandle DelayedCall(GameObject* owner, float seconds, std::function<void()> action);
  TweenHandle Value(GameObject* owner, std::function<void(float)> onStep, float from, float to,
                    float seconds);
  TweenHandle ColorValue(GameObject* owner, std::function<void(glm::vec4)> onStep, glm::vec4 from,
                         glm::vec4 to, float seconds);
  TweenHandle Alpha(CanvasGroup* group, float to, float seconds);
  TweenHandle Scale(GameObject* object, glm::vec3 to, float seconds);
  TweenHandle Move(GameObject* object, glm::vec3 to, float seconds);
  TweenHandle MoveAnchored(RectTransform* element, glm::vec3 to, float seconds);
  TweenHandle MoveLocal(GameObject* object, glm::vec3 to, float seconds);
  TweenHandle MoveLocalY(GameObject* object, float to, float seconds);
  TweenHandle Rotate(GameObject* object, glm::vec3 eulerDegrees, float seconds);
  TweenHandle RotateLocal(GameObject* object, glm::vec3 eulerDegrees, float seconds);
  TweenHandle RotateY(GameObject* object, float degrees, float seconds);
  TweenHandle RotateAround(GameObject* object, glm::vec3 axis, float degrees, float seconds, Space space);
  TweenHandle Color(GameObject* element, glm::vec4 to, float seconds);

  void CancelAll();
  void Cancel(const GameObject* object);
  bool IsTweening(const GameObject* object) const;
  // Tweens and delayed calls waiting or running.
  size_t runningCount() const { return running_; }

 private:
  friend class TweenHandle;

  enum class Kind : uint8_t {
    call,
    value,
    colorValue,
    alpha,
    scale,
    move,
    moveAnchored,
    moveLocal,
    moveLocalY,
    rotate,
    rotateLocal,
    rotateY,
    rotateAround,
    color,
  };

  // Kept apart from the record so that an action may start or cancel tweens while it runs: the record
  // array may grow under it, this block stays where it is until the step is over.
  struct Actions {
    std::function<void()> call;
    std::function<void(float)> value;
    std::function<void(glm::vec4)> color;
    std::function<void()> complete;
    std::function<void(float)> update;
  };

  // The fields read for every tween in every frame come first, so that a waiting tween costs one cache line.
  struct Record {
    double bornScaled = 0.0;
    double bornReal = 0.0;
    float delay = 0.0f;
    float duration = 0.0f;
    uint32_t generation = 0;
    bool alive = false;
    bool started = false;
    bool fromSet = false;
    bool ignoreTimeScale = false;
    Kind kind = Kind::call;
    Ease ease = Ease::linear;
    TweenLoop loop = TweenLoop::once;
    Space space = Space::World;
    int loopCount = 1;
    int callsDone = 0;
    // The component the tween writes and the object it belongs to; either may be empty.
    ObjectHandle target;
    ObjectHandle owner;
    // Start and end; rotations keep quaternions (x, y, z, w), scalars use x.
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    // Rotation about y keeps the other two angles; rotation around an axis keeps the axis and the turn so
    // far.
    glm::vec3 extra{0.0f};
    double turned = 0.0;
    std::unique_ptr<Actions> actions;
  };

  TweenHandle Start(Kind kind, ObjectHandle target, ObjectHandle owner, float seconds);
  Record* Find(uint64_t id);
  const Record* Find(uint64_t id) const;
  Actions& ActionsOf(Record& r);
  void SetFrom(uint64_t id, glm::vec4 value, int size);
  void Kill(Record& r);
  void Release(uint32_t index);
  // Both expect live targets (TargetsAlive): read the start value, write the value for eased progress v.
  void ReadStart(Record& r);
  void Apply(Record& r, float v);
  bool TargetsAlive(const Record& r) const;

  const Time& time_;
  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dead_;
  size_t running_ = 0;
  bool stepping_ = false;
};

}  // namespace fc
