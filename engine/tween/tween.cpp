/*
 * Passes static tween calls on to the Tweens system of the current Runtime. Calls that begin a
 * tween go through Start, which hands the system to a lambda and returns the resulting handle.
 * Cancels and queries go through Installed and do nothing, or answer false or 0, when there is no
 * engine or no system. Nothing is kept here between calls.
 */
#include "engine/tween/tween.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/rect_transform.hpp"

namespace fc {

namespace {

// Looked up afresh on every call rather than cached, so the pointer can't outlast a change of the
// current engine.
Tweens* Running() {
  Runtime* engine = Runtime::Current();
  return engine ? &Tweens::Of(*engine) : nullptr;
}

// Starts a tween on the running engine's system; without an engine every operation gives an empty
// handle whose modifiers do nothing.
template <class F>
TweenHandle Start(F&& start) {
  Tweens* t = Running();
  return t ? start(*t) : TweenHandle{};
}

// The installed system, if any, for queries and cancels that must not install one.
Tweens* Installed() {
  Runtime* engine = Runtime::Current();
  // No engine and an engine without the system both give null, so callers need a single test.
  return engine ? engine->GetSystem<Tweens>() : nullptr;
}

}  // namespace

void Tween::Reflect(Reflector<Tween>& r) {
  // The unary plus turns a captureless lambda into a plain function pointer. The wrappers for
  // Cancel and IsTweening take a Ref and pass on its raw pointer.
  r.StaticOp("CancelAll", &Tween::CancelAll)
      .StaticOp(
          "Cancel", +[](Ref<GameObject> object) { Tween::Cancel(object.get()); })
      .StaticOp(
          "IsTweening", +[](Ref<GameObject> object) { return Tween::IsTweening(object.get()); })
      .StaticProperty<int>(
          "runningCount",
          +[] {
            Tweens* t = Installed();
            return t ? static_cast<int>(t->runningCount()) : 0;
          },
          nullptr);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> action) {
  return DelayedCall(nullptr, seconds, std::move(action));
}

TweenHandle Tween::DelayedCall(GameObject* owner, float seconds, std::function<void()> action) {
  // Capturing by reference works because Start calls the lambda before returning, while the
  // parameters still live. Without an engine the lambda doesn't run, and the action is destroyed
  // uncalled.
  return Start([&](Tweens& t) { return t.DelayedCall(owner, seconds, std::move(action)); });
}

TweenHandle Tween::Alpha(CanvasGroup* group, float to, float seconds) {
  return Start([&](Tweens& t) { return t.Alpha(group, to, seconds); });
}

TweenHandle Tween::Scale(GameObject* object, glm::vec3 to, float seconds) {
  return Start([&](Tweens& t) { return t.Scale(object, to, seconds); });
}

TweenHandle Tween::Move(GameObject* object, glm::vec3 to, float seconds) {
  return Start([&](Tweens& t) { return t.Move(object, to, seconds); });
}

TweenHandle Tween::MoveAnchored(RectTransform* element, glm::vec3 to, float seconds) {
  return Start([&](Tweens& t) { return t.MoveAnchored(element, to, seconds); });
}

TweenHandle Tween::MoveAnchored(GameObject* element, glm::vec3 to, float seconds) {
  // Both branches have type RectTransform*, so this picks the other overload instead of calling
  // itself. A null element is passed on as a null RectTransform.
  return MoveAnchored(element ? element->GetComponent<RectTransform>() : nullptr, to, seconds);
}

TweenHandle Tween::MoveLocal(GameObject* object, glm::vec3 to, float seconds) {
  return Start([&](Tweens& t) { return t.MoveLocal(object, to, seconds); });
}

TweenHandle Tween::MoveLocalY(GameObject* object, float to, float seconds) {
  return Start([&](Tweens& t) { return t.MoveLocalY(object, to, seconds); });
}

TweenHandle Tween::Rotate(GameObject* object, glm::vec3 eulerDegrees, float seconds) {
  return Start([&](Tweens& t) { return t.Rotate(object, eulerDegrees, seconds); });
}

TweenHandle Tween::RotateLocal(GameObject* object, glm::vec3 eulerDegrees, float seconds) {
  return Start([&](Tweens& t) { return t.RotateLocal(object, eulerDegrees, seconds); });
}

TweenHandle Tween::RotateY(GameObject* object, float degrees, float seconds) {
  return Start([&](Tweens& t) { return t.RotateY(object, degrees, seconds); });
}

TweenHandle Tween::RotateAround(GameObject* object, glm::vec3 axis, float degrees, float seconds,
                                Space space) {
  return Start([&](Tweens& t) { return t.RotateAround(object, axis, degrees, seconds, space); });
}

TweenHandle Tween::Color(GameObject* element, glm::vec4 to, float seconds) {
  return Start([&](Tweens& t) { return t.Color(element, to, seconds); });
}

TweenHandle Tween::ColorValue(GameObject* owner, std::function<void(glm::vec4)> onStep, glm::vec4 from,
                              glm::vec4 to, float seconds) {
  // Both ends come from the caller, since a callback that returns nothing offers no current value
  // to start from.
  return Start([&](Tweens& t) { return t.ColorValue(owner, std::move(onStep), from, to, seconds); });
}

TweenHandle Tween::Value(GameObject* owner, std::function<void(float)> onStep, float from, float to,
                         float seconds) {
  return Start([&](Tweens& t) { return t.Value(owner, std::move(onStep), from, to, seconds); });
}

void Tween::CancelAll() {
  if (Tweens* t = Installed()) t->CancelAll();
}

void Tween::Cancel(GameObject* object) {
  // Only the system is tested here; a null object is passed on as it is.
  if (Tweens* t = Installed()) t->Cancel(object);
}

bool Tween::IsTweening(GameObject* object) {
  Tweens* t = Installed();
  // The pointer test comes first, so a missing system answers false without being called.
  return t && t->IsTweening(object);
}

}  // namespace fc
