#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/animation/animator_controller.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {

template <class T>
class Reflector;

// Plays keyframed transform animation on its object and the objects below it, choosing the state from
// integer, bool and trigger parameters that game code sets. Runs on game time (it freezes in the pause)
// after the per-frame steps, so game code that reads a pose in its after-frame step sees this frame's.
class Animator final : public Component {
 public:
  static void Reflect(Reflector<Animator>& r);

  // The controller's name: assets/animations/NAME.json.
  std::string controller;
  float speed = 1.0f;

  void SetInteger(const std::string& parameter, int value);
  void SetBool(const std::string& parameter, bool value);
  void SetTrigger(const std::string& parameter);
  void ResetTrigger(const std::string& parameter);
  int GetInteger(const std::string& parameter) const;
  bool GetBool(const std::string& parameter) const;
  // The state playing now, empty before the first frame or without a controller.
  const std::string& currentState() const { return stateName_; }
  float stateTime() const { return stateTime_; }

  void OnEnable();
  void OnAfterFrame();

 private:
  void ChooseState(bool force);
  void Sample();
  bool Holds(const AnimatorState& state) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> triggers_;
  const AnimatorState* state_ = nullptr;
  std::string stateName_;
  float stateTime_ = 0.0f;
  std::map<std::string, Ref<Transform>, std::less<>> trackTargets_;
};

}  // namespace fc
