#pragma once

#include <memory>
#include <string>

#include "engine/input/key_bindings.hpp"
#include "engine/scenario/scenario_driver.hpp"

namespace firecrew {

// What scenario scripts drive in this game: touches and on-screen controls through the engine's input
// path, keys through the same bindings a desktop player has, the two ad networks' stand-ins, and
// screenshots. Scenarios run without GL; the first screenshot opens an offscreen context, and where none
// can be made the screenshot answers a note.
class GameScenarioDriver final : public fc::ScenarioDriver {
 public:
  // Key bindings come from this file (assets/input/bindings.json), read at the first key.
  explicit GameScenarioDriver(std::string bindingsFile);

  std::string Click(fc::Engine& engine, fc::GameObject& widget) override;
  std::string Press(fc::Engine& engine, fc::GameObject& widget, bool down) override;
  std::string Drag(fc::Engine& engine, fc::GameObject& widget, float dx, float dy) override;
  std::string Tap(fc::Engine& engine, float x, float y) override;
  std::string Button(fc::Engine& engine, const std::string& name, bool down) override;
  std::string Axis(fc::Engine& engine, const std::string& name, float value) override;
  std::string Key(fc::Engine& engine, const std::string& name, bool down) override;
  std::string SetAdsReady(fc::Engine& engine, const std::string& service, bool ready) override;
  std::string SetDate(fc::Engine& engine, int year, int month, int day) override;
  std::string SetRewardOutcome(fc::Engine& engine, RewardOutcome outcome) override;
  std::string SetAdsThread(fc::Engine& engine, bool mainThread) override;
  std::string Screenshot(fc::Engine& engine, const std::string& file) override;

 private:
  std::string bindingsFile_;
  bool bindingsRead_ = false;
  std::string bindingsError_;
  fc::KeyBindings bindings_;
  bool triedRendering_ = false;
};

}  // namespace firecrew
