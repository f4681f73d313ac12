#pragma once

#include <memory>
#include <string>

#include "game/autopilot/autopilot_hands.hpp"
#include "game/autopilot/autopilot_result.hpp"

namespace fc {
class Engine;
class GameObject;
}  // namespace fc

namespace game {

class AutopilotView;
class CannonPilot;
class DrivePilot;
class FootPilot;
class HeliPilot;
class InputRecording;
class LadderPilot;

// A player at the screen who plays the running mission from its intro to its result: taps through the
// intro and the upgrade shop, drives (or flies) to the site, works the ladder and the cannon, and goes in
// on foot. It looks at the game after every frame and puts its fingers where the next frame needs them,
// through AutopilotHands only; it never writes a field or calls an operation of the game.
class Autopilot {
 public:
  explicit Autopilot(InputRecording* recording = nullptr);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // After a frame of dt seconds of real time: look and act.
  void Act(fc::Engine& engine, float dt);

  bool finished() const { return result_.outcome != AutopilotResult::Outcome::Playing; }
  const AutopilotResult& result() const { return result_; }
  // What the player is busy with, in a word: "intro", "shop", "driving", "flying", "ladder", "cannon",
  // "on foot", "result".
  const std::string& phase() const { return phase_; }

 private:
  void Finish(fc::Engine& engine, AutopilotResult::Outcome outcome, std::string reason);
  void ReadDonePanel(AutopilotView& view, float dt);
  std::string WhyFailed(AutopilotView& view) const;
  void Enter(fc::Engine& engine, const std::string& phase);
  void TapAgain(fc::Engine& engine, fc::GameObject* button, float dt);

  AutopilotHands hands_;
  AutopilotResult result_;
  std::string phase_;
  std::unique_ptr<DrivePilot> drive_;
  std::unique_ptr<HeliPilot> heli_;
  std::unique_ptr<LadderPilot> ladder_;
  std::unique_ptr<CannonPilot> cannon_;
  std::unique_ptr<FootPilot> foot_;
  float sinceTap_ = 1e9f;
  float onPanelFor_ = 0.0f;
  int secondsAtEnd_ = -1;
  int lastSecondsLeft_ = -1;
};

}  // namespace game
