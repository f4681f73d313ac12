#include "engine/tween/tween.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/rect_transform.hpp"

namespace fc {

namespace {

Tweens* Running() {
  Engine* engine = Engine::Current();
  return engine ? &Tweens::Of(*engine) : nullptr;
}

}  // namespace

void Tween::Reflect(Reflector<Tween>& r) {
  r.StaticOp("CancelAll", &Tween::CancelAll)
      .StaticOp(
          "Cancel", +[](Ref<GameObject> object) { Tween::Cancel(object.get()); })
      .StaticOp(
          "IsTweening", +[](Ref<GameObject> object) { return Tween::IsTweening(object.get()); })
      .StaticProperty<int>(
          "runningCount",
          +[] {
            Engine* engine = Engine::Current();
            Tweens* t = engine ? engine->GetSystem<Tweens>() : nullptr;
            return t ? static_cast<int>(t->runningCount()) : 0;
          },
          nullptr);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> action) {
  return DelayedCall(nullptr, seconds, std::move(action));
}

TweenHandle Tween::DelayedCall(GameObject* owner, float seconds, std::function<void()> action) {
  Tweens* t = Running();
  return t ? t->DelayedCall(owner, seconds, std::move(action)) : TweenHandle{};
}

TweenHandle Tween::Alpha(CanvasGroup* group, float to, float seconds) {
  Tweens* t = Running();
  return t ? t->Alpha(group, to, seconds) : TweenHandle{};
}

TweenHandle Tween::Scale(GameObject* object, glm::vec3 to, float seconds) {
  Tweens* t = Running();
  return t ? t->Scale(object, to, seconds) : TweenHandle{};
}

TweenHandle Tween::Move(GameObject* object, glm::vec3 to, float seconds) {
  Tweens* t = Running();
  return t ? t->Move(object, to, seconds) : TweenHandle{};
}

TweenHandle Tween::MoveAnchored(RectTransform* element, glm::vec3 to, float seconds) {
  Tweens* t = Running();
  return t ? t->MoveAnchored(element, to, seconds) : TweenHandle{};
}

TweenHandle Tween::MoveAnchored(GameObject* element, glm::vec3 to, float seconds) {
  return MoveAnchored(element ? element->GetComponent<RectTransform>() : nullptr, to, seconds);
}

TweenHandle Tween::MoveLocal(GameObject* object, glm::vec3 to, float seconds) {
  Tweens* t = Running();
  return t ? t->MoveLocal(object, to, seconds) : TweenHandle{};
}

TweenHandle Tween::MoveLocalY(GameObject* object, float to, float seconds) {
  Tweens* t = Running();
  return t ? t->MoveLocalY(object, to, seconds) : TweenHandle{};
}

TweenHandle Tween::Rotate(GameObject* object, glm::vec3 eulerDegrees, float seconds) {
  Tweens* t = Running();
  return t ? t->Rotate(object, eulerDegrees, seconds) : TweenHandle{};
}

TweenHandle Tween::RotateLocal(GameObject* object, glm::vec3 eulerDegrees, float seconds) {
  Tweens* t = Running();
  return t ? t->RotateLocal(object, eulerDegrees, seconds) : TweenHandle{};
}

TweenHandle Tween::RotateY(GameObject* object, float degrees, float seconds) {
  Tweens* t = Running();
  return t ? t->RotateY(object, degrees, seconds) : TweenHandle{};
}

TweenHandle Tween::RotateAround(GameObject* object, glm::vec3 axis, float degrees, float seconds,
                                Space space) {
  Tweens* t = Running();
  return t ? t->RotateAround(object, axis, degrees, seconds, space) : TweenHandle{};
}

TweenHandle Tween::Color(GameObject* element, glm::vec4 to, float seconds) {
  Tweens* t = Running();
  return t ? t->Color(element, to, seconds) : TweenHandle{};
}

TweenHandle Tween::ColorValue(GameObject* owner, std::function<void(glm::vec4)> onStep, glm::vec4 from,
                              glm::vec4 to, float seconds) {
  Tweens* t = Running();
  return t ? t->ColorValue(owner, std::move(onStep), from, to, seconds) : TweenHandle{};
}

TweenHandle Tween::Value(GameObject* owner, std::function<void(float)> onStep, float from, float to,
                         float seconds) {
  Tweens* t = Running();
  return t ? t->Value(owner, std::move(onStep), from, to, seconds) : TweenHandle{};
}

void Tween::CancelAll() {
  if (Engine* engine = Engine::Current())
    if (Tweens* t = engine->GetSystem<Tweens>()) t->CancelAll();
}

void Tween::Cancel(GameObject* object) {
  if (Engine* engine = Engine::Current())
    if (Tweens* t = engine->GetSystem<Tweens>()) t->Cancel(object);
}

bool Tween::IsTweening(GameObject* object) {
  Engine* engine = Engine::Current();
  Tweens* t = engine ? engine->GetSystem<Tweens>() : nullptr;
  return t && t->IsTweening(object);
}

}  // namespace fc
