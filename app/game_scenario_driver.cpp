#include "app/game_scenario_driver.hpp"

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/scenario_input.hpp"
#include "engine/input/sdl_input_device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/services/ad_services.hpp"
#include "engine/services/daily_rewards.hpp"

namespace firecrew {

GameScenarioDriver::GameScenarioDriver(std::string bindingsFile) : bindingsFile_(std::move(bindingsFile)) {}

std::string GameScenarioDriver::Click(fc::Engine& engine, fc::GameObject& widget) {
  return fc::ScenarioInput::Click(engine, widget);
}

std::string GameScenarioDriver::Press(fc::Engine& engine, fc::GameObject& widget, bool down) {
  return fc::ScenarioInput::Press(engine, widget, down);
}

std::string GameScenarioDriver::Drag(fc::Engine& engine, fc::GameObject& widget, float dx, float dy) {
  return fc::ScenarioInput::Drag(engine, widget, dx, dy);
}

std::string GameScenarioDriver::Tap(fc::Engine& engine, float x, float y) {
  return fc::ScenarioInput::Tap(engine, x, y);
}

std::string GameScenarioDriver::Button(fc::Engine& engine, const std::string& name, bool down) {
  return fc::ScenarioInput::Button(engine, name, down);
}

std::string GameScenarioDriver::Axis(fc::Engine& engine, const std::string& name, float value) {
  return fc::ScenarioInput::Axis(engine, name, value);
}

std::string GameScenarioDriver::Key(fc::Engine& engine, const std::string& name, bool down) {
  if (!bindingsRead_) {
    bindingsRead_ = true;
    if (!bindings_.Load(bindingsFile_, bindingsError_)) fc::LogError("input", bindingsError_);
  }
  if (!bindingsError_.empty()) return "no key bindings: " + bindingsError_;
  if (!fc::SdlInputDevice::IsKeyName(name)) return "\"" + name + "\" is not a key name";
  return bindings_.Apply(engine, name, down);
}

std::string GameScenarioDriver::SetAdsReady(fc::Engine& engine, const std::string& service, bool ready) {
  fc::AdServices* ads = engine.GetSystem<fc::AdServices>();
  if (ads == nullptr) return "this engine has no ad services";
  const fc::AdFill fill = ready ? fc::AdFill::Ready : fc::AdFill::Empty;
  if (service == "engine")
    ads->engineService().SetFill(fill);
  else if (service == "network")
    ads->network().SetFill(fill);
  else
    return "no ad service \"" + service + "\"";
  return "";
}

std::string GameScenarioDriver::SetRewardOutcome(fc::Engine& engine, RewardOutcome outcome) {
  fc::AdServices* ads = engine.GetSystem<fc::AdServices>();
  if (ads == nullptr) return "this engine has no ad services";
  ads->SetRewardOutcome(outcome == RewardOutcome::Finish ? fc::RewardOutcome::Finish
                        : outcome == RewardOutcome::Skip ? fc::RewardOutcome::Skip
                                                         : fc::RewardOutcome::Fail);
  return "";
}

std::string GameScenarioDriver::SetAdsThread(fc::Engine& engine, bool mainThread) {
  fc::AdServices* ads = engine.GetSystem<fc::AdServices>();
  if (ads == nullptr) return "this engine has no ad services";
  ads->SetNotifyThread(mainThread ? fc::AdNotifyThread::Main : fc::AdNotifyThread::Other);
  return "";
}

std::string GameScenarioDriver::SetDate(fc::Engine& engine, int year, int month, int day) {
  if (!fc::DailyRewards::SetToday(year, month, day)) return "no such date";
  // A calendar on screen shows the new day at once, as it would after midnight.
  for (fc::DailyRewards* calendar : engine.FindObjectsOfType<fc::DailyRewards>(true)) calendar->Refresh();
  return "";
}

std::string GameScenarioDriver::Screenshot(fc::Engine& engine, const std::string& file) {
  fc::RenderSystem* render = engine.GetSystem<fc::RenderSystem>();
  // Scenarios draw nothing until a script asks for a picture; then an offscreen context is made once.
  // Commands run between frames, so adding the system here does not disturb a frame's system list.
  if (render == nullptr && !triedRendering_) {
    triedRendering_ = true;
    fc::RenderSystemOptions options;
    options.window = fc::WindowSettings::Offscreen(1280, 720);
    // A script's pictures are the same on every machine, as its fixed step is: a busy one that misses
    // the frame rate must not draw them at a lower resolution.
    engine.application().adaptiveRenderScale = false;
    render = engine.AddSystem<fc::RenderSystem>(engine, options);
  }
  if (render == nullptr || !render->available())
    return "rendering is not available here; " + file + " was not written";
  if (!render->Screenshot(file)) return "cannot write " + file;
  return "";
}

}  // namespace firecrew
