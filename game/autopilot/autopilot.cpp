#include "game/autopilot/autopilot.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/autopilot/autopilot_view.hpp"
#include "game/autopilot/cannon_pilot.hpp"
#include "game/autopilot/drive_pilot.hpp"
#include "game/autopilot/foot_pilot.hpp"
#include "game/autopilot/heli_pilot.hpp"
#include "game/autopilot/ladder_pilot.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

namespace {

// The star sequence of the done panel lasts about 2.1 s; the stars are counted after it.
constexpr float kStarSequence = 2.4f;
// Seconds before a tap that changed nothing is tried again.
constexpr float kTapAgain = 1.0f;

}  // namespace

Autopilot::Autopilot(InputRecording* recording) : hands_(recording) {}

Autopilot::~Autopilot() = default;

void Autopilot::Finish(fc::Engine& engine, AutopilotResult::Outcome outcome, std::string reason) {
  hands_.LiftAll(engine);
  result_.outcome = outcome;
  result_.reason = std::move(reason);
  if (result_.secondsLeft < 0) result_.secondsLeft = lastSecondsLeft_;
  phase_ = "result";
}

void Autopilot::TapAgain(fc::Engine& engine, fc::GameObject* button, float dt) {
  // A tap while the panel still fades in may do nothing: a player taps again after a moment.
  sinceTap_ += dt;
  if (!button || sinceTap_ < kTapAgain) return;
  if (hands_.Tap(engine, *button)) sinceTap_ = 0.0f;
}

void Autopilot::Enter(fc::Engine& engine, const std::string& phase) {
  if (phase == phase_) return;
  sinceTap_ = kTapAgain;
  // A new set of controls: every finger comes off the old ones first.
  hands_.LiftAll(engine);
  phase_ = phase;
}

std::string Autopilot::WhyFailed(AutopilotView& view) const {
  const glm::vec3 p = view.vehiclePosition();
  if (view.vehicle() && p.y <= PlayerCar::kFallHeight + 0.01f) return "the vehicle fell out of the world";
  if (view.WaterPercent() <= 0 && view.WaterPercent() != AutopilotView::kUnreadable) {
    // Emptied on a fire that the water did not put out: that fire is what stands in the way.
    if (cannon_ && !cannon_->trouble().empty()) return "water ran out on " + cannon_->trouble();
    return "water ran out";
  }
  if (view.SecondsLeft() == 0) {
    std::string why = "time ran out";
    if (drive_ && !drive_->blocked().empty()) why += " (" + drive_->blocked() + ")";
    if (cannon_ && !cannon_->trouble().empty()) why += " (" + cannon_->trouble() + ")";
    return why;
  }
  return "the mission failed";
}

void Autopilot::ReadDonePanel(AutopilotView& view, float dt) {
  if (secondsAtEnd_ < 0) {
    secondsAtEnd_ = view.SecondsLeft();
    hands_.LiftAll(view.engine());
    phase_ = "result";
  }
  onPanelFor_ += dt;
  if (onPanelFor_ < kStarSequence) return;
  // The stars that lit up: full opacity against the dim ones the panel starts with. The last mission's
  // panel (the game done) shows none: there they follow from the time left and the mission's star times.
  int stars = 0;
  MyGUIManager* hud = view.hud();
  if (hud && AutopilotView::Shown(hud->panelMissionDone)) {
    for (const auto& star : hud->mdStarsList)
      if (star)
        if (auto* image = star->GetComponent<fc::Image>(); image && image->color.a > 0.99f) ++stars;
  } else if (const MissionScript* mission = view.mission(); mission && secondsAtEnd_ >= 0) {
    stars =
        MissionScript::StarsFor(mission->star1Time, mission->star2Time, mission->star3Time, secondsAtEnd_);
  }
  result_.secondsLeft = secondsAtEnd_;
  result_.stars = stars;
  Finish(view.engine(), AutopilotResult::Outcome::Done, {});
}

void Autopilot::Act(fc::Engine& engine, float dt) {
  if (finished()) return;
  AutopilotView view(engine);
  MyGUIManager* hud = view.hud();
  MissionScript* mission = view.mission();
  if (!hud || !mission) return;
  if (const int left = view.SecondsLeft(); left >= 0 && AutopilotView::Shown(hud->panelMain))
    lastSecondsLeft_ = left;

  if (AutopilotView::Shown(hud->panelMissionDone) || AutopilotView::Shown(hud->panelGameDone)) {
    ReadDonePanel(view, dt);
    return;
  }
  if (AutopilotView::Shown(hud->panelMissionF)) {
    result_.secondsLeft = view.SecondsLeft();
    Finish(engine, AutopilotResult::Outcome::Failed, WhyFailed(view));
    return;
  }
  // The shop comes up over the intro panel as that fades out: the shop first.
  if (AutopilotView::Shown(hud->panelStore)) {
    Enter(engine, "shop");
    TapAgain(engine, hud->btnStoreContinue ? &hud->btnStoreContinue->gameObject() : nullptr, dt);
    return;
  }
  if (AutopilotView::Shown(hud->panelStart)) {
    Enter(engine, "intro");
    TapAgain(engine, hud->btnStart ? &hud->btnStart->gameObject() : nullptr, dt);
    return;
  }
  if (!AutopilotView::Shown(hud->panelMain)) return;

  std::string blocked;
  if (view.firefighter()) {
    Enter(engine, "on foot");
    if (!foot_) foot_ = std::make_unique<FootPilot>();
    foot_->Walk(view, hands_, dt);
    blocked = foot_->blocked();
  } else if (view.ControlLive("LadderWButton")) {
    Enter(engine, "ladder");
    if (!ladder_) ladder_ = std::make_unique<LadderPilot>();
    ladder_->Work(view, hands_, dt);
    blocked = ladder_->blocked();
  } else if (view.ControlLive("AttackButton")) {
    Enter(engine, "cannon");
    if (!cannon_) cannon_ = std::make_unique<CannonPilot>();
    cannon_->Aim(view, hands_, dt);
    blocked = cannon_->blocked();
  } else if (view.helicopter()) {
    Enter(engine, "flying");
    if (!heli_) heli_ = std::make_unique<HeliPilot>();
    heli_->Fly(view, hands_, dt);
    blocked = heli_->blocked();
  } else if (DriveButtonsPanel* panel = DriveButtonsPanel::driveButtonsPanel.get();
             panel && panel->gasButton && panel->gasButton->activeInHierarchy()) {
    Enter(engine, "driving");
    if (!drive_) drive_ = std::make_unique<DrivePilot>();
    drive_->Drive(view, hands_, dt);
    blocked = drive_->blocked();
  }
  if (!blocked.empty()) {
    result_.secondsLeft = view.SecondsLeft();
    Finish(engine, AutopilotResult::Outcome::Blocked, blocked);
  }
}

}  // namespace game
