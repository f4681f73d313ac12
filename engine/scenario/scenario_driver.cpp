/*
 * Supplies the answers for a build in which no part is connected: each method leaves the engine
 * alone and returns a non-empty reason. An executable overrides the methods for the parts it has,
 * and the others keep answering from here.
 */
#include "engine/scenario/scenario_driver.hpp"

namespace fc {

namespace {
// Completes one sentence for all refusals: "ad services" gives "this build has no ad services to
// drive".
std::string Missing(const char* part) {
  return std::string("this build has no ") + part + " to drive";
}
}  // namespace

std::string ScenarioDriver::Click(Engine&, GameObject&) {
  return Missing("UI event system");
}
std::string ScenarioDriver::Press(Engine&, GameObject&, bool) {
  return Missing("UI event system");
}
std::string ScenarioDriver::Drag(Engine&, GameObject&, float, float) {
  return Missing("UI event system");
}
std::string ScenarioDriver::Tap(Engine&, float, float) {
  return Missing("UI event system");
}
std::string ScenarioDriver::Button(Engine&, const std::string&, bool) {
  return Missing("on-screen controls");
}
std::string ScenarioDriver::Axis(Engine&, const std::string&, float) {
  return Missing("on-screen controls");
}
std::string ScenarioDriver::Key(Engine&, const std::string&, bool) {
  return Missing("keyboard input");
}
std::string ScenarioDriver::SetAdsReady(Engine&, const std::string&, bool) {
  return Missing("ad services");
}
std::string ScenarioDriver::SetRewardOutcome(Engine&, RewardOutcome) {
  return Missing("ad services");
}
std::string ScenarioDriver::SetAdsThread(Engine&, bool) {
  return Missing("ad services");
}
std::string ScenarioDriver::SetDate(Engine&, int, int, int) {
  return Missing("daily-rewards calendar");
}
// Names the file, so that a script with several screenshots shows which one is lacking.
std::string ScenarioDriver::Screenshot(Engine&, const std::string& file) {
  return "no renderer in this build; " + file + " was not written";
}

}  // namespace fc
