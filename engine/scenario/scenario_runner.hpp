#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/scenario/scenario_check.hpp"
#include "engine/scenario/scenario_command.hpp"
#include "engine/scenario/scenario_driver.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scenario/scenario_resolver.hpp"

namespace fc {

class Engine;

// Carries out parsed scenario commands on an engine, frame by frame on a fixed real-time step. Every
// `expect` and `until` is a check; a command that cannot be carried out is a failed check, and the run
// goes on with the next command. Failures are written as they happen, `FAIL FILE:LINE: COMMAND -- got
// ACTUAL`.
class ScenarioRunner {
 public:
  ScenarioRunner(Engine& engine, const ScenarioOptions& options, std::string file, std::ostream& out);

  void Run(const std::vector<ScenarioCommand>& commands);

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  // The run ended before its last command because the frame hook said so (a watched run's window closed).
  bool stopped() const { return stopped_; }
  // `N passed, N failed`.
  std::string Summary() const;
  double frameStep() const { return step_; }

 private:
  // What one command came to. Checks pass or fail; other commands are done or fail.
  struct Outcome {
    enum class Kind { Done, Passed, Failed } kind = Kind::Done;
    std::string got;
    static Outcome Done() { return {}; }
    static Outcome Pass() { return {Kind::Passed, {}}; }
    static Outcome Fail(std::string why) { return {Kind::Failed, std::move(why)}; }
  };

  void Report(const ScenarioCommand& command, const Outcome& outcome);
  Outcome Execute(const ScenarioCommand& command);
  Outcome Compare(const ScenarioResolved& actual, const ScenarioComparison& comparison);
  bool ExpectedOf(const ScenarioValue& value, ScenarioCheck::Expected& out, std::string& error);
  bool ValueOf(const ScenarioValue& value, Value& out, std::string& error);
  bool NameOf(const ScenarioNameOrQuery& name, std::string& out, std::string& error);
  Outcome CountCheck(size_t count, const ScenarioComparison& comparison);
  void RunFrames(long long frames);
  // One frame through the options' frame hook; false once the run is to stop.
  bool RunFrame();
  long long FramesFor(double seconds) const;

  Outcome Visit(const scenario::Platform& c);
  Outcome Visit(const scenario::Language& c);
  Outcome Visit(const scenario::Seed& c);
  Outcome Visit(const scenario::Fps& c);
  Outcome Visit(const scenario::Pref& c);
  Outcome Visit(const scenario::Set& c);
  Outcome Visit(const scenario::Date& c);
  Outcome Visit(const scenario::Ads& c);
  Outcome Visit(const scenario::Start& c);
  Outcome Visit(const scenario::Load& c);
  Outcome Visit(const scenario::Wait& c);
  Outcome Visit(const scenario::Frames& c);
  Outcome Visit(const scenario::Until& c);
  Outcome Visit(const scenario::Call& c);
  Outcome Visit(const scenario::Teleport& c);
  Outcome Visit(const scenario::Create& c);
  Outcome Visit(const scenario::Click& c);
  Outcome Visit(const scenario::Press& c);
  Outcome Visit(const scenario::Drag& c);
  Outcome Visit(const scenario::Tap& c);
  Outcome Visit(const scenario::Button& c);
  Outcome Visit(const scenario::Axis& c);
  Outcome Visit(const scenario::Key& c);
  Outcome Visit(const scenario::Expect& c);
  Outcome Visit(const scenario::ExpectSoundCount& c);
  Outcome Visit(const scenario::ExpectSoundTimes& c);
  Outcome Visit(const scenario::ExpectAnalyticsCount& c);
  Outcome Visit(const scenario::ExpectAnalyticsParam& c);
  Outcome Visit(const scenario::ExpectAdCount& c);
  Outcome Visit(const scenario::ExpectLogCount& c);
  Outcome Visit(const scenario::ExpectLoadCount& c);
  Outcome Visit(const scenario::ExpectShareCount& c);
  Outcome Visit(const scenario::ExpectQuitCount& c);
  Outcome Visit(const scenario::Mark& c);
  Outcome Visit(const scenario::Events& c);
  Outcome Visit(const scenario::Screenshot& c);
  Outcome Visit(const scenario::Print& c);
  Outcome Visit(const scenario::Repeat& c);

  Engine& engine_;
  const ScenarioOptions& options_;
  std::string file_;
  std::ostream& out_;
  ScenarioResolver resolver_;
  ScenarioDriver defaultDriver_;
  ScenarioDriver& driver_;
  double step_ = 1.0 / 60.0;
  size_t markIndex_ = 0;
  double markTime_ = 0.0;
  const ScenarioCommand* current_ = nullptr;
  int passed_ = 0;
  int failed_ = 0;
  bool stopped_ = false;
};

}  // namespace fc
