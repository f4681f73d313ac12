/*
 * Keeps tweens and delayed calls as records in one array and moves them forward once per frame.
 * The starting methods fill a record through Start and hand back an id made of slot and
 * generation; modifiers then edit the record through Find. OnAnimate turns elapsed time into a leg
 * and a progress, reads the start value on the first step, writes the result with Apply and runs
 * the user's actions. Those actions may start or cancel tweens, so Kill only marks records during
 * the pass, and their slots and actions are released at its end.
 */
#include "engine/tween/tweens.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace fc {

namespace {

// Frame times are sums of doubles; a tween due at exactly 1.65 s must not miss its frame by rounding.
constexpr double kTimeSlack = 1e-6;

glm::vec4 FromQuat(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
// The quaternion constructor takes w first, while the stored vector keeps it last.
glm::quat ToQuat(glm::vec4 v) {
  return glm::quat(v.w, v.x, v.y, v.z);
}

template <class T>
T* As(ObjectHandle h) {
  // The handle names exactly the object the tween was started on, so its type is known.
  return static_cast<T*>(Object::Resolve(h));
}

ObjectHandle HandleOf(const Object* o) {
  return o ? o->handle() : ObjectHandle{};
}

// The element's own image wins over those below it; null when there is none at all.
Image* FirstImage(GameObject& element) {
  if (Image* own = element.GetComponent<Image>()) return own;
  std::vector<Image*> below = element.GetComponentsInChildren<Image>(true);
  return below.empty() ? nullptr : below.front();
}

}  // namespace

Tweens& Tweens::Of(Runtime& engine) {
  if (Tweens* existing = engine.GetSystem<Tweens>()) return *existing;
  return *engine.AddSystem<Tweens>(engine.time());
}

// Takes a freed slot or appends one, and raises the slot's generation so that ids from its earlier
// use no longer match. The id holds the generation in the high 32 bits and the slot in the low 32:
// slot 5 on its second use gives 2 * 2^32 + 5. Generation 0 is skipped on wrap-around, which keeps
// id 0 free for the empty handle.
TweenHandle Tweens::Start(Kind kind, ObjectHandle target, ObjectHandle owner, float seconds) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[index];
  uint32_t generation = r.generation + 1;
  if (generation == 0) generation = 1;
  r = Record{};
  r.generation = generation;
  r.alive = true;
  r.kind = kind;
  r.target = target;
  r.owner = owner;
  // A negative, infinite or NaN time becomes 0, which OnAnimate handles apart and never divides
  // by.
  r.duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  // Both clocks are noted because SetIgnoreTimeScale may pick the real one later.
  r.bornScaled = time_.time();
  r.bornReal = time_.unscaledTime();
  ++running_;
  return TweenHandle(this, (uint64_t{generation} << 32) | index);
}

// The pointer holds only until the next Start, which may move the array.
Tweens::Record* Tweens::Find(uint64_t id) {
  const uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
  const uint32_t generation = static_cast<uint32_t>(id >> 32);
  if (generation == 0 || index >= records_.size()) return nullptr;
  Record& r = records_[index];
  return r.alive && r.generation == generation ? &r : nullptr;
}

const Tweens::Record* Tweens::Find(uint64_t id) const {
  return const_cast<Tweens*>(this)->Find(id);
}

Tweens::Actions& Tweens::ActionsOf(Record& r) {
  if (!r.actions) r.actions = std::make_unique<Actions>();
  return *r.actions;
}

// Does nothing on a dead record, so running_ drops once per tween and a slot is not freed twice.
// The slot number comes from the record's address, so r must be an element of records_ and not a
// copy.
void Tweens::Kill(Record& r) {
  if (!r.alive) return;
  r.alive = false;
  --running_;
  const auto index = static_cast<uint32_t>(&r - records_.data());
  // An action of this very tween may be running; its storage goes only once the step is over.
  if (stepping_)
    dead_.push_back(index);
  else
    Release(index);
}

// The generation stays in the slot, since the next Start counts on from it.
void Tweens::Release(uint32_t index) {
  records_[index].actions.reset();
  free_.push_back(index);
}

TweenHandle Tweens::DelayedCall(GameObject* owner, float seconds, std::function<void()> action) {
  TweenHandle h = Start(Kind::call, {}, HandleOf(owner), seconds);
  ActionsOf(*Find(h.id())).call = std::move(action);
  return h;
}

// The start value is given here, so fromSet keeps ReadStart from looking for a target, which this
// kind does not have.
TweenHandle Tweens::Value(GameObject* owner, std::function<void(float)> onStep, float from, float to,
                          float seconds) {
  TweenHandle h = Start(Kind::value, {}, HandleOf(owner), seconds);
  Record& r = *Find(h.id());
  r.from.x = from;
  r.to.x = to;
  r.fromSet = true;
  ActionsOf(r).value = std::move(onStep);
  return h;
}

TweenHandle Tweens::ColorValue(GameObject* owner, std::function<void(glm::vec4)> onStep, glm::vec4 from,
                               glm::vec4 to, float seconds) {
  TweenHandle h = Start(Kind::colorValue, {}, HandleOf(owner), seconds);
  Record& r = *Find(h.id());
  r.from = from;
  r.to = to;
  r.fromSet = true;
  ActionsOf(r).color = std::move(onStep);
  return h;
}

// The group is what gets written; its game object is the owner, which is what Cancel and
// IsTweening compare.
TweenHandle Tweens::Alpha(CanvasGroup* group, float to, float seconds) {
  if (!group) return {};
  TweenHandle h = Start(Kind::alpha, group->handle(), group->gameObject().handle(), seconds);
  Find(h.id())->to.x = to;
  return h;
}

TweenHandle Tweens::Scale(GameObject* object, glm::vec3 to, float seconds) {
  if (!object) return {};
  TweenHandle h = Start(Kind::scale, object->transform().handle(), object->handle(), seconds);
  Find(h.id())->to = glm::vec4(to, 0.0f);
  return h;
}

TweenHandle Tweens::Move(GameObject* object, glm::vec3 to, float seconds) {
  if (!object) return {};
  TweenHandle h = Start(Kind::move, object->transform().handle(), object->handle(), seconds);
  Find(h.id())->to = glm::vec4(to, 0.0f);
  return h;
}

TweenHandle Tweens::MoveAnchored(RectTransform* element, glm::vec3 to, float seconds) {
  if (!element) return {};
  TweenHandle h = Start(Kind::moveAnchored, element->handle(), element->gameObject().handle(), seconds);
  Find(h.id())->to = glm::vec4(to, 0.0f);
  return h;
}

TweenHandle Tweens::MoveLocal(GameObject* object, glm::vec3 to, float seconds) {
  if (!object) return {};
  TweenHandle h = Start(Kind::moveLocal, object->transform().handle(), object->handle(), seconds);
  Find(h.id())->to = glm::vec4(to, 0.0f);
  return h;
}

TweenHandle Tweens::MoveLocalY(GameObject* object, float to, float seconds) {
  if (!object) return {};
  TweenHandle h = Start(Kind::moveLocalY, object->transform().handle(), object->handle(), seconds);
  Find(h.id())->to.x = to;
  return h;
}

TweenHandle Tweens::Rotate(GameObject* object, glm::vec3 eulerDegrees, float seconds) {
  if (!object) return {};
  TweenHandle h = Start(Kind::rotate, object->transform().handle(), object->handle(), seconds);
  Find(h.id())->to = FromQuat(QuatFromEuler(eulerDegrees));
  return h;
}

TweenHandle Tweens::RotateLocal(GameObject* object, glm::vec3 eulerDegrees, float seconds) {
  if (!object) return {};
  TweenHandle h = Start(Kind::rotateLocal, object->transform().handle(), object->handle(), seconds);
  Find(h.id())->to = FromQuat(QuatFromEuler(eulerDegrees));
  return h;
}

TweenHandle Tweens::RotateY(GameObject* object, float degrees, float seconds) {
  if (!object) return {};
  TweenHandle h = Start(Kind::rotateY, object->transform().handle(), object->handle(), seconds);
  Find(h.id())->to.x = degrees;
  return h;
}

// The start angle stays 0 unless SetFrom changes it, so the tween runs from no turn to the full
// one. The axis is scaled to length 1, as angleAxis needs; a zero axis cannot be and falls back to
// y.
TweenHandle Tweens::RotateAround(GameObject* object, glm::vec3 axis, float degrees, float seconds,
                                 Space space) {
  if (!object) return {};
  TweenHandle h = Start(Kind::rotateAround, object->transform().handle(), object->handle(), seconds);
  Record& r = *Find(h.id());
  const float length = glm::length(axis);
  r.extra = length > 0.0f ? axis / length : glm::vec3(0, 1, 0);
  r.space = space;
  r.to.x = degrees;
  return h;
}

// Without an image of its own the element gets an empty target, and the owner alone leads
// ReadStart and Apply to the images below it.
TweenHandle Tweens::Color(GameObject* element, glm::vec4 to, float seconds) {
  if (!element) return {};
  TweenHandle h = Start(Kind::color, HandleOf(element->GetComponent<Image>()), element->handle(), seconds);
  Find(h.id())->to = to;
  return h;
}

// Converts the value to the form Apply expects for the kind: quaternions for the two orientation
// tweens, RGBA for colors, plain numbers otherwise. RotateY and RotateAround take the default
// branch, since they tween an angle in x.
void Tweens::SetFrom(uint64_t id, glm::vec4 value, int size) {
  Record* r = Find(id);
  if (!r) return;
  r->fromSet = true;
  switch (r->kind) {
    case Kind::rotate:
    case Kind::rotateLocal:
      r->from = FromQuat(QuatFromEuler(glm::vec3(value)));
      break;
    case Kind::colorValue:
    case Kind::color:
      // A color given as three floats keeps full opacity.
      r->from = size == 3 ? glm::vec4(glm::vec3(value), 1.0f) : value;
      break;
    default:
      r->from = value;
      break;
  }
}

// Kill never resizes records_, so the loop may run even when an action calls this in the middle of
// a step.
void Tweens::CancelAll() {
  for (Record& r : records_) Kill(r);
}

void Tweens::Cancel(const GameObject* object) {
  if (!object) return;
  const ObjectHandle h = object->handle();
  for (Record& r : records_)
    if (r.alive && r.owner == h) Kill(r);
}

bool Tweens::IsTweening(const GameObject* object) const {
  if (!object) return false;
  const ObjectHandle h = object->handle();
  for (const Record& r : records_)
    if (r.alive && r.owner == h) return true;
  return false;
}

// An empty handle means there is nothing to watch and counts as alive, so calls without an owner
// go on; a handle that was set must still resolve.
bool Tweens::TargetsAlive(const Record& r) const {
  if (!r.target.IsNull() && !Object::Resolve(r.target)) return false;
  if (!r.owner.IsNull() && !Object::Resolve(r.owner)) return false;
  return true;
}

// Runs once, at the first step after the delay, so a tween starts from where its target is by then
// and not from where it was when the tween was created.
void Tweens::ReadStart(Record& r) {
  if (r.kind == Kind::rotateY) {
    // The other two angles stay as they are at the start, whether or not a start angle was given.
    glm::vec3 e = As<Transform>(r.target)->localEulerAngles();
    r.extra = e;
    if (!r.fromSet) r.from.x = e.y;
    return;
  }
  if (r.fromSet) return;
  switch (r.kind) {
    case Kind::call:
    case Kind::value:
    case Kind::colorValue:
    case Kind::rotateAround:
    case Kind::rotateY:
      break;
    case Kind::alpha:
      r.from.x = As<CanvasGroup>(r.target)->alpha;
      break;
    case Kind::scale:
      r.from = glm::vec4(As<Transform>(r.target)->localScale(), 0.0f);
      break;
    case Kind::move:
      r.from = glm::vec4(As<Transform>(r.target)->position(), 0.0f);
      break;
    case Kind::moveAnchored:
      r.from = glm::vec4(As<RectTransform>(r.target)->anchoredPosition, 0.0f);
      break;
    case Kind::moveLocal:
      r.from = glm::vec4(As<Transform>(r.target)->localPosition(), 0.0f);
      break;
    case Kind::moveLocalY:
      r.from.x = As<Transform>(r.target)->localPosition().y;
      break;
    case Kind::rotate:
      r.from = FromQuat(As<Transform>(r.target)->rotation());
      break;
    case Kind::rotateLocal:
      r.from = FromQuat(As<Transform>(r.target)->localRotation());
      break;
    case Kind::color: {
      Image* image = r.target.IsNull() ? FirstImage(*As<GameObject>(r.owner)) : As<Image>(r.target);
      // With no image to read, the start is opaque white.
      r.from = image ? image->color : glm::vec4(1.0f);
      break;
    }
  }
}

// The progress is not clamped here, so an ease that goes past 1 carries the value past its end:
// from 2 to 4 at 1.1 gives 4.2.
void Tweens::Apply(Record& r, float v) {
  auto mix3 = [&] { return glm::mix(glm::vec3(r.from), glm::vec3(r.to), v); };
  auto mix1 = [&] { return r.from.x + (r.to.x - r.from.x) * v; };
  switch (r.kind) {
    case Kind::call:
      break;
    case Kind::value:
      // The action may start a tween and move the array, so r must not be used after this call.
      // The function itself sits in the separate actions block, which does not move.
      if (r.actions && r.actions->value) r.actions->value(mix1());
      break;
    case Kind::colorValue:
      if (r.actions && r.actions->color) r.actions->color(glm::mix(r.from, r.to, v));
      break;
    case Kind::alpha:
      As<CanvasGroup>(r.target)->alpha = mix1();
      break;
    case Kind::scale:
      As<Transform>(r.target)->SetLocalScale(mix3());
      break;
    case Kind::move:
      As<Transform>(r.target)->SetPosition(mix3());
      break;
    case Kind::moveAnchored:
      As<RectTransform>(r.target)->anchoredPosition = mix3();
      break;
    case Kind::moveLocal:
      As<Transform>(r.target)->SetLocalPosition(mix3());
      break;
    case Kind::moveLocalY: {
      Transform* t = As<Transform>(r.target);
      // The position is read again at each step, so changes others make to x and z survive.
      glm::vec3 p = t->localPosition();
      p.y = mix1();
      t->SetLocalPosition(p);
      break;
    }
    case Kind::rotate:
      // The shortest turn between the two orientations, so that 350° to 10° turns by 20°.
      As<Transform>(r.target)->SetRotation(glm::slerp(ToQuat(r.from), ToQuat(r.to), v));
      break;
    case Kind::rotateLocal:
      As<Transform>(r.target)->SetLocalRotation(glm::slerp(ToQuat(r.from), ToQuat(r.to), v));
      break;
    case Kind::rotateY: {
      // Unlike a turn to an orientation, the angle itself is tweened: 0° to 359° is nearly a full turn.
      glm::vec3 e = r.extra;
      e.y = mix1();
      As<Transform>(r.target)->SetLocalEulerAngles(e);
      break;
    }
    case Kind::rotateAround: {
      // The turn adds to whatever else rotates the object, so only the change since the last step is applied.
      const double wanted = static_cast<double>(mix1());
      const auto step = static_cast<float>(wanted - r.turned);
      r.turned = wanted;
      Transform* t = As<Transform>(r.target);
      const glm::quat turn = glm::angleAxis(glm::radians(step), r.extra);
      // Multiplying on the left turns about the world axis, on the right about the object's own.
      if (r.space == Space::World)
        t->SetRotation(turn * t->rotation());
      else
        t->SetLocalRotation(t->localRotation() * turn);
      break;
    }
    case Kind::color: {
      const glm::vec4 c = glm::mix(r.from, r.to, v);
      if (Image* own = As<Image>(r.target)) own->color = c;
      for (Image* image : As<GameObject>(r.owner)->GetComponentsInChildren<Image>(true)) image->color = c;
      break;
    }
  }
}

// Steps each live record by index, since a pointer or iterator would not survive an action that
// grows the array.
void Tweens::OnAnimate() {
  const double scaledNow = time_.time();
  const double realNow = time_.unscaledTime();
  // While this is set, killed slots wait in dead_ and Start cannot reuse them. After an action,
  // records_[i] is therefore still this tween, and its alive flag tells whether the action
  // cancelled it.
  stepping_ = true;
  // Tweens started by an action during this pass join the array past `count` and wait for the next frame.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record* r = &records_[i];
    if (!r->alive) continue;
    const double elapsed = r->ignoreTimeScale ? realNow - r->bornReal : scaledNow - r->bornScaled;
    const double active = elapsed - r->delay;
    if (active < -kTimeSlack) continue;

    // Legs are runs of the tween's time: one for a single run, n for n restarts, 2n for n ping-pong cycles.
    const bool endless = r->loop != TweenLoop::once && r->loopCount <= 0;
    // Three restarts make 3 legs, three ping-pong cycles make 6.
    const long legs = r->loop == TweenLoop::once    ? 1
                      : r->loop == TweenLoop::clamp ? r->loopCount
                                                    : 2L * r->loopCount;
    bool finished = false;
    long leg = 0;
    double within = 1.0;
    // With no time to divide by, a finite tween jumps to the end of its last leg at once, while an
    // endless one stays at the end of leg 0.
    if (r->duration <= 0.0f) {
      finished = !endless;
      leg = endless ? 0 : legs - 1;
    } else {
      // Position counts legs, whole and part. With a delay of 0.2, a time of 0.5 and 1.0 s
      // elapsed, active is 0.8 and position 1.6: leg 1, 0.6 of the way through. The slack is in
      // seconds, so it is divided by the duration to compare with legs.
      const double position = std::max(0.0, active) / r->duration;
      if (!endless && position >= static_cast<double>(legs) - kTimeSlack / r->duration) {
        // Here within keeps its initial 1.0, so the last step lands on the end of the final leg
        // however late the frame is. For ping-pong that leg runs backward and ends at the start
        // value.
        finished = true;
        leg = legs - 1;
      } else {
        leg = static_cast<long>(std::floor(position));
        within = position - static_cast<double>(leg);
      }
    }
    // A delayed call has nothing to do between the ends of its runs; its owner is checked when it is due.
    if (r->kind == Kind::call && !finished && leg <= r->callsDone && !(r->actions && r->actions->update))
      continue;
    // Must come before ReadStart and Apply, which use most resolved targets without a null check.
    if (!TargetsAlive(*r)) {
      Kill(*r);
      continue;
    }
    if (!r->started) {
      r->started = true;
      ReadStart(*r);
    }

    // Odd ping-pong legs run backward: 0.25 into leg 1 gives a progress of 0.75.
    const bool forward = r->loop != TweenLoop::pingPong || leg % 2 == 0;
    const float t = static_cast<float>(forward ? within : 1.0 - within);
    const float v = EaseValue(r->ease, t);

    Apply(*r, v);
    // Actions may start tweens (growing the array) or cancel this one; look the record up again after each.
    r = &records_[i];
    if (!r->alive) continue;
    Actions* actions = r->actions.get();
    if (actions && actions->update) actions->update(v);
    r = &records_[i];
    if (!r->alive) continue;

    if (r->kind == Kind::call) {
      // A delayed call runs its action at the end of every run it completes.
      const long done = finished ? legs : leg;
      // A long frame may complete several runs, and each gets its call: with 1 done and 4
      // complete, the action runs three times. The count goes up before the call because r may
      // dangle after it, and a cancel from within the action ends the loop.
      while (r->alive && r->callsDone < done) {
        ++r->callsDone;
        if (actions && actions->call) actions->call();
        r = &records_[i];
      }
      if (!r->alive) continue;
    }
    if (finished) {
      // Killing first means that the completion action already sees this tween as ended. The
      // actions block outlives the kill, as its release waits for the end of the pass.
      Kill(*r);
      if (actions && actions->complete) actions->complete();
    }
  }
  stepping_ = false;
  // No action is running any more, so the blocks can go and the slots return to Start.
  for (uint32_t index : dead_) Release(index);
  dead_.clear();
}

}  // namespace fc
