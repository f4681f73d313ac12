/*
 * Plays keyframed clips on a hierarchy of transforms, choosing the clip from named parameters.
 * Callers set integers, bools and triggers at any time; these only store values. After each frame
 * the animator advances its clock, picks the first state in the controller's list whose conditions
 * hold, and writes that clip's pose to the transforms. The loaded controller is shared by all
 * these steps, and without one they do nothing.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"

namespace fc {

void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("stateName", &Animator::stateName_)
      .Field("stateTime", &Animator::stateTime_)
      .Op("SetInteger", &Animator::SetInteger)
      .Op("SetBool", &Animator::SetBool)
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("GetInteger", &Animator::GetInteger)
      .Op("GetBool", &Animator::GetBool);
}

void Animator::SetInteger(const std::string& parameter, int value) {
  ints_[parameter] = value;
}
void Animator::SetBool(const std::string& parameter, bool value) {
  bools_[parameter] = value;
}
// Stays set until a state that requires it is entered or ResetTrigger clears it.
void Animator::SetTrigger(const std::string& parameter) {
  triggers_[parameter] = true;
}
void Animator::ResetTrigger(const std::string& parameter) {
  triggers_.erase(parameter);
}

// A parameter never set reads as 0, so a condition asking for 0 holds from the start.
int Animator::GetInteger(const std::string& parameter) const {
  auto it = ints_.find(parameter);
  return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& parameter) const {
  auto it = bools_.find(parameter);
  return it != bools_.end() && it->second;
}

// Loads once; enabling again keeps the controller, the state and its time.
void Animator::OnEnable() {
  if (!controller_ && !controller.empty())
    controller_ = AnimatorController::Load(Runtime::Current()->resources().assetsDir(), controller);
}

// All conditions must hold, so a state without any always qualifies and hides the states listed
// after it.
bool Animator::Holds(const AnimatorState& state) const {
  for (const AnimatorCondition& c : state.conditions) {
    switch (c.type) {
      case AnimatorParameterType::Int:
        if (GetInteger(c.parameter) != c.intValue) return false;
        break;
      case AnimatorParameterType::Bool:
        if (GetBool(c.parameter) != c.boolValue) return false;
        break;
      case AnimatorParameterType::Trigger: {
        auto it = triggers_.find(c.parameter);
        if (it == triggers_.end() || !it->second) return false;
        break;
      }
    }
  }
  return true;
}

void Animator::ChooseState(bool force) {
  if (!controller_) return;
  // A one-shot state plays to its end before the parameters are asked again.
  if (!force && state_) {
    auto clip = controller_->clips.find(state_->clip);
    bool oneShot = clip != controller_->clips.end() && !clip->second.loop;
    if (oneShot && stateTime_ < clip->second.length) return;
  }
  // List order is priority. If no state qualifies, the current one stays.
  for (const AnimatorState& s : controller_->states) {
    if (!Holds(s)) continue;
    bool finishedOneShot = false;
    if (&s == state_) {
      auto clip = controller_->clips.find(s.clip);
      finishedOneShot =
          clip != controller_->clips.end() && !clip->second.loop && stateTime_ >= clip->second.length;
      // Still the right state, so it plays on without a restart. A finished one-shot falls through
      // and starts again from 0 if it is still the first to qualify.
      if (!finishedOneShot) return;
    }
    // Entering a state uses up only the triggers it asks for; others stay set for later frames.
    for (const AnimatorCondition& c : s.conditions)
      if (c.type == AnimatorParameterType::Trigger) triggers_.erase(c.parameter);
    // Points into the controller's list, so that list must not change while a state is held.
    state_ = &s;
    stateName_ = s.name;
    stateTime_ = 0.0f;
    return;
  }
}

void Animator::Sample() {
  if (!controller_ || !state_) return;
  auto clipIt = controller_->clips.find(state_->clip);
  if (clipIt == controller_->clips.end()) return;
  const AnimationClip& clip = clipIt->second;
  // With a length of 2 and a time of 5, a looping clip samples at 1 and a one-shot holds at 2.
  float t = clip.loop ? std::fmod(stateTime_, clip.length) : std::min(stateTime_, clip.length);
  for (const AnimationTrack& track : clip.tracks) {
    auto& target = trackTargets_[track.path];
    // Found once per path and then reused; a path that finds nothing is tried again at the next
    // sample. An empty path means the animator's own transform.
    if (!target) target = track.path.empty() ? &transform() : transform().Find(track.path);
    Transform* tr = target.get();
    if (!tr) continue;
    // Find the keys around t and blend linearly; before the first or after the last, hold it.
    const auto& keys = track.keys;
    // Needs at least one key, in ascending time order.
    size_t next = 0;
    while (next < keys.size() && keys[next].time < t) ++next;
    const AnimationKey& b = keys[std::min(next, keys.size() - 1)];
    const AnimationKey& a = keys[next == 0 ? 0 : next - 1];
    float span = b.time - a.time;
    // Keys at 1 and 3 with t = 1.5 give f = 0.25. Outside the keys a and b are the same key, the
    // span is 0 and f = 1 holds it.
    float f = span > 1e-6f ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
    if (a.hasPosition && b.hasPosition) tr->SetLocalPosition(glm::mix(a.position, b.position, f));
    if (a.hasRotation && b.hasRotation)
      tr->SetLocalRotation(glm::slerp(QuatFromEuler(a.rotation), QuatFromEuler(b.rotation), f));
    if (a.hasScale && b.hasScale) tr->SetLocalScale(glm::mix(a.scale, b.scale, f));
  }
}

void Animator::OnAfterFrame() {
  if (!controller_) return;
  stateTime_ += Runtime::Current()->time().deltaTime() * speed;
  // Runs after the clock moves and before sampling, so a state entered now shows its first pose in
  // this same frame.
  ChooseState(state_ == nullptr);
  Sample();
}

}  // namespace fc
