#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scenario/scenario_query.hpp"

namespace fc {

// A literal or query on the right of `expect`, `until` and `set`, or an argument of `call`.
struct ScenarioValue {
  enum class Kind { Number, Bool, Text, None, Absent, Vector, Query };

  Kind kind = Kind::Text;
  double number = 0.0;
  bool integral = false;
  bool boolean = false;
  std::string text;  // Text: the text; other kinds: the spelling in the script
  std::vector<float> vector;
  std::optional<ScenarioQuery> query;  // Kind::Query, written `@QUERY`
};

enum class ScenarioOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Contains };

const char* ScenarioOpName(ScenarioOp op);

// A comparison as `expect` and `until` write it: OP VALUE, and for `~=` an optional tolerance.
struct ScenarioComparison {
  ScenarioOp op = ScenarioOp::Equal;
  ScenarioValue value;
  double tolerance = 0.001;
};

namespace scenario {

// Setup.
struct Platform {
  enum class Kind { Android, Ios, Desktop };
  Kind platform = Kind::Desktop;
};
struct Language {
  std::string name;
};
struct Seed {
  std::uint64_t seed = 0;
};
struct Fps {
  int fps = 60;
};
struct Pref {
  enum class Action { SetInt, SetFloat, SetString, Delete, Clear };
  Action action = Action::Clear;
  std::string key;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};
struct Set {
  ScenarioQuery target;
  ScenarioValue value;
};
struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};
struct Ads {
  enum class Action { Ready, Empty, RewardFinish, RewardSkip, RewardFail, ThreadMain, ThreadOther };
  Action action = Action::Ready;
  std::string service;  // "engine" or "network" for Ready and Empty
};

// Flow.
struct Start {};
struct Load {
  std::string scene;
};
struct Wait {
  double seconds = 0.0;
};
struct Frames {
  int count = 0;
};
struct Until {
  ScenarioQuery query;
  ScenarioComparison comparison;
  double within = 0.0;
};
struct Call {
  ScenarioQuery target;  // TYPE or OBJECT.TYPE (or a class with statics), without the method
  std::string method;
  std::vector<ScenarioValue> args;
};

// Test hooks. An OBJECT is a query: an object path, or anything whose value is an object.
struct Teleport {
  ScenarioQuery object;
  std::optional<ScenarioQuery> other;  // relative to OTHER's position when set
  std::vector<float> position;         // 3 components
  std::optional<double> yaw;           // degrees
};
struct Create {
  ScenarioNameOrQuery templ;
  std::optional<ScenarioQuery> other;
  std::vector<float> position;  // 3 components
};

// Input.
struct Click {
  ScenarioQuery object;
};
struct Press {
  ScenarioQuery object;
  bool down = true;  // false for `release`
};
struct Drag {
  ScenarioQuery object;
  std::vector<float> offset;  // 2 components, reference pixels, y down
};
struct Tap {
  double x = 0.0;
  double y = 0.0;
};
struct Button {
  std::string name;
  bool down = true;
};
struct Axis {
  std::string name;
  double value = 0.0;
};
struct Key {
  std::string name;
  bool down = true;
};

// Checks.
struct Expect {
  ScenarioQuery query;
  ScenarioComparison comparison;
};
struct ExpectSoundCount {
  ScenarioNameOrQuery clip;
  ScenarioComparison comparison;
};
struct ExpectSoundTimes {
  ScenarioNameOrQuery clip;
  std::vector<double> times;  // real seconds after the mark
};
struct ExpectAnalyticsCount {
  std::string event;
  ScenarioComparison comparison;
};
struct ExpectAnalyticsParam {
  std::string event;
  std::string param;
  ScenarioComparison comparison;
};
struct ExpectAdCount {
  std::string kind;     // interstitial, rewarded, banner
  std::string service;  // engine, network, any
  ScenarioComparison comparison;
};
struct ExpectLogCount {
  std::string text;
  ScenarioComparison comparison;
};
struct ExpectLoadCount {
  std::string scene;
  ScenarioComparison comparison;
};
struct ExpectShareCount {
  ScenarioComparison comparison;
};
struct ExpectQuitCount {
  ScenarioComparison comparison;
};

// Events and output.
struct Mark {};
struct Events {
  std::string file;
};
struct Screenshot {
  std::string file;
};
struct Print {
  ScenarioQuery query;
};

struct Repeat;

}  // namespace scenario

using ScenarioCommandBody =
    std::variant<scenario::Platform, scenario::Language, scenario::Seed, scenario::Fps, scenario::Pref,
                 scenario::Set, scenario::Date, scenario::Ads, scenario::Start, scenario::Load,
                 scenario::Wait, scenario::Frames, scenario::Until, scenario::Call, scenario::Teleport,
                 scenario::Create, scenario::Click, scenario::Press, scenario::Drag, scenario::Tap,
                 scenario::Button, scenario::Axis, scenario::Key, scenario::Expect,
                 scenario::ExpectSoundCount, scenario::ExpectSoundTimes, scenario::ExpectAnalyticsCount,
                 scenario::ExpectAnalyticsParam, scenario::ExpectAdCount, scenario::ExpectLogCount,
                 scenario::ExpectLoadCount, scenario::ExpectShareCount, scenario::ExpectQuitCount,
                 scenario::Mark, scenario::Events, scenario::Screenshot, scenario::Print, scenario::Repeat>;

struct ScenarioCommand;

namespace scenario {
// `repeat N COMMAND...`: the rest of the line, N times in the same frame. The body holds one command;
// it is a vector only so that the type can refer to itself.
struct Repeat {
  int count = 0;
  std::vector<ScenarioCommand> body;
};
}  // namespace scenario

// One parsed line: what to do, where it was written and how it was written.
struct ScenarioCommand {
  int line = 0;
  std::string source;  // the line without its comment, as failure reports quote it
  ScenarioCommandBody body;
};

}  // namespace fc
