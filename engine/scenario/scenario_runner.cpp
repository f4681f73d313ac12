/*
 * Runs a list of scenario commands in order against a live engine and writes the failures to an
 * output stream. Run hands each command to Execute, which dispatches on the command's type to a
 * Visit overload; the Outcome that comes back goes to Report, which keeps the counts. Commands
 * read engine state through the resolver and act on the engine directly or through the driver. The
 * waiting commands advance the engine through RunFrame by the current step, and a frame callback
 * that answers false ends the run. Event checks look at what was logged since the last mark, so a
 * mark belongs before the actions whose events are counted.
 */
#include "engine/scenario/scenario_runner.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/storage/preference_store.hpp"

namespace fc {

namespace {

std::string DescribeArgs(const std::vector<Value>& args) {
  std::string text = "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) text += ", ";
    text += ScenarioResolver::Describe(args[i]);
  }
  return text + ")";
}

std::string SecondsText(double s) {
  return FormatNumber(s);
}

}  // namespace

// A driver given in the options takes the place of the runner's own default one, so the input, ad,
// date and screenshot commands need not know which of the two they talk to.
ScenarioRunner::ScenarioRunner(Engine& engine, const ScenarioOptions& options, std::string file,
                               std::ostream& out)
    : engine_(engine),
      options_(options),
      file_(std::move(file)),
      out_(out),
      resolver_(engine),
      driver_(options.driver ? *options.driver : defaultDriver_) {}

std::string ScenarioRunner::Summary() const {
  return std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed";
}

// The stop flag is tested before a command starts, so the command during which the run stopped is
// still reported and the ones after it are skipped without being counted.
void ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
  for (const ScenarioCommand& command : commands) {
    if (stopped_) break;
    // Kept so that a Visit overload, which sees only the command's body, can still name the script
    // line. It points into the caller's list and is therefore cleared at the end.
    current_ = &command;
    Report(command, Execute(command));
  }
  current_ = nullptr;
}

// Commands that only do something end as Done and touch neither count; checks end as Passed or
// Failed. A failure of any command, a setup step included, counts as failed and prints its line.
void ScenarioRunner::Report(const ScenarioCommand& command, const Outcome& outcome) {
  if (outcome.kind == Outcome::Kind::Passed) ++passed_;
  if (outcome.kind != Outcome::Kind::Failed) return;
  ++failed_;
  out_ << "FAIL " << file_ << ":" << command.line << ": " << ShortText(command.source, 200) << " -- got "
       << ShortText(outcome.got, 400) << "\n";
}

ScenarioRunner::Outcome ScenarioRunner::Execute(const ScenarioCommand& command) {
  // The body is a variant, and overload resolution picks the Visit for the alternative it holds. A
  // new command type needs its own overload here or this line does not compile.
  return std::visit([this](const auto& body) { return Visit(body); }, command.body);
}

long long ScenarioRunner::FramesFor(double seconds) const {
  // The small allowance keeps 1 s at 60 fps at 60 frames despite rounding in the division.
  return static_cast<long long>(std::ceil(seconds / step_ - 1e-6));
}

// Returns false once the run has stopped, including for the very frame on which the callback asked
// to stop. Nothing here clears the flag, so later calls return without running a frame. Without a
// callback the engine runs the frame itself and the flag stays as it was.
bool ScenarioRunner::RunFrame() {
  if (stopped_) return false;
  if (options_.runFrame) {
    stopped_ = !options_.runFrame(engine_, step_);
  } else {
    engine_.RunFrame(step_);
  }
  return !stopped_;
}

void ScenarioRunner::RunFrames(long long frames) {
  for (long long i = 0; i < frames; ++i)
    if (!RunFrame()) return;
}

// Turns a script literal or query into a value to write or pass. On false, `error` holds the
// reason. A query is resolved at this moment, so it gives the state the engine has when the
// command runs.
bool ScenarioRunner::ValueOf(const ScenarioValue& value, Value& out, std::string& error) {
  switch (value.kind) {
    case ScenarioValue::Kind::Number:
      // Whole numbers are passed as integers and others as doubles, because the receiving field or
      // operation may tell the two apart.
      out = value.integral ? Value(static_cast<int64_t>(value.number)) : Value(value.number);
      return true;
    case ScenarioValue::Kind::Bool:
      out = Value(value.boolean);
      return true;
    case ScenarioValue::Kind::Text:
      out = Value(value.text);
      return true;
    case ScenarioValue::Kind::None:
      out = Value();
      return true;
    case ScenarioValue::Kind::Absent:
      error = "absent is not a value to pass";
      return false;
    case ScenarioValue::Kind::Vector: {
      const std::vector<float>& v = value.vector;
      if (v.size() == 2) out = Value(glm::vec2(v[0], v[1]));
      if (v.size() == 3) out = Value(glm::vec3(v[0], v[1], v[2]));
      if (v.size() == 4) out = Value(glm::vec4(v[0], v[1], v[2], v[3]));
      return true;
    }
    case ScenarioValue::Kind::Query: {
      ScenarioResolved r = resolver_.Resolve(*value.query);
      if (!r.ok) {
        error = "@" + value.query->source + ": " + r.error;
        return false;
      }
      out = r.value;
      return true;
    }
  }
  return false;
}

// The counterpart of ValueOf for the right side of a comparison. Literals go over whole instead of
// as a Value, so absent, which ValueOf refuses, can be expected here.
bool ScenarioRunner::ExpectedOf(const ScenarioValue& value, ScenarioCheck::Expected& out,
                                std::string& error) {
  if (value.kind != ScenarioValue::Kind::Query) {
    out = ScenarioCheck::FromLiteral(value);
    return true;
  }
  ScenarioResolved r = resolver_.Resolve(*value.query);
  if (!r.ok) {
    error = "@" + value.query->source + ": " + r.error;
    return false;
  }
  out = ScenarioCheck::FromResolved(r);
  return true;
}

// Gives the name of a clip or template, written either directly or as a query whose value is then
// described as text.
bool ScenarioRunner::NameOf(const ScenarioNameOrQuery& name, std::string& out, std::string& error) {
  if (!name.query) {
    out = name.name;
    return true;
  }
  ScenarioResolved r = resolver_.Resolve(*name.query);
  if (!r.ok) {
    error = "@" + name.query->source + ": " + r.error;
    return false;
  }
  // Describe would turn none into ordinary text, and the caller would go on to look for a clip or
  // template of that name. Stopping here gives the real reason.
  if (r.value.IsNone()) {
    error = "@" + name.query->source + " is none";
    return false;
  }
  out = ScenarioResolver::Describe(r.value);
  return true;
}

// Only the expected side is required to resolve. The actual side is passed on even when its query
// failed, so Holds decides what that means for the operator and Got words it for the report.
ScenarioRunner::Outcome ScenarioRunner::Compare(const ScenarioResolved& actual, const ScenarioComparison& c) {
  ScenarioCheck::Expected expected;
  std::string error;
  if (!ExpectedOf(c.value, expected, error)) return Outcome::Fail(error);
  if (ScenarioCheck::Holds(actual, c.op, expected, c.tolerance)) return Outcome::Pass();
  return Outcome::Fail(ScenarioCheck::Got(actual));
}

// Wraps a count as if a query had found it, so counts share the operators, tolerance and messages
// of other checks. `ok` must be set by hand because it starts out false.
ScenarioRunner::Outcome ScenarioRunner::CountCheck(size_t count, const ScenarioComparison& comparison) {
  ScenarioResolved actual;
  actual.ok = true;
  actual.value = Value(static_cast<int64_t>(count));
  return Compare(actual, comparison);
}

// Setup.

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Platform& c) {
  using K = scenario::Platform::Kind;
  // Anything other than Android or iOS falls through to Desktop.
  engine_.application().platform = c.platform == K::Android ? Platform::Android
                                   : c.platform == K::Ios   ? Platform::IOS
                                                            : Platform::Desktop;
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Language& c) {
  engine_.application().systemLanguage = c.name;
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Seed& c) {
  engine_.random().Seed(c.seed);
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Fps& c) {
  // The step and the engine's target rate change together, so the time each frame is given agrees
  // with the rate the game reads: 50 fps gives a step of 0.02 s. Waits that follow count their
  // frames with the new step.
  step_ = 1.0 / c.fps;
  engine_.time().targetFrameRate = c.fps;
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Pref& c) {
  PreferenceStore& prefs = engine_.prefs();
  using A = scenario::Pref::Action;
  bool stored = true;
  switch (c.action) {
    case A::SetInt:
      stored = prefs.SetInt(c.key, c.intValue);
      break;
    case A::SetFloat:
      stored = prefs.SetFloat(c.key, c.floatValue);
      break;
    case A::SetString:
      stored = prefs.SetString(c.key, c.stringValue);
      break;
    case A::Delete:
      stored = prefs.DeleteKey(c.key);
      break;
    case A::Clear:
      stored = prefs.DeleteAll();
      break;
  }
  return stored ? Outcome::Done() : Outcome::Fail("the preference store did not take it");
}

// The value is worked out before the target is looked up, so when both are wrong the message is
// about the value. A target that resolves but has no writer, such as a computed value, is refused
// with its own message.
ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Set& c) {
  Value value;
  std::string error;
  if (!ValueOf(c.value, value, error)) return Outcome::Fail(error);
  ScenarioResolved target = resolver_.Resolve(c.target);
  if (!target.ok) return Outcome::Fail(target.error);
  if (!target.write) return Outcome::Fail(c.target.source + " cannot be written");
  // The value is tried as it stands first. A target that accepts text therefore keeps the text,
  // even when an object in the scene has the same name.
  if (target.write(value)) return Outcome::Done();
  // A bare word may name an object for a reference field.
  if (c.value.kind == ScenarioValue::Kind::Text) {
    ScenarioQuery::Step step;
    step.name = c.value.text;
    if (GameObject* go = resolver_.FindObject(step); go && target.write(Value(go->handle())))
      return Outcome::Done();
  }
  return Outcome::Fail(c.target.source + " takes " +
                       (target.writeType.empty() ? "another value" : target.writeType) + ", not " +
                       c.value.text);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Date& c) {
  // The driver answers with a reason, and an empty one means that it did what was asked. The other
  // driver commands follow the same convention, except Screenshot.
  std::string why = driver_.SetDate(engine_, c.year, c.month, c.day);
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Ads& c) {
  using A = scenario::Ads::Action;
  std::string why;
  switch (c.action) {
    case A::Ready:
    case A::Empty:
      // Ready and Empty share one call and differ only in the flag, which is true for Ready. The
      // two thread cases below work the same way.
      why = driver_.SetAdsReady(engine_, c.service, c.action == A::Ready);
      break;
    case A::RewardFinish:
      why = driver_.SetRewardOutcome(engine_, ScenarioDriver::RewardOutcome::Finish);
      break;
    case A::RewardSkip:
      why = driver_.SetRewardOutcome(engine_, ScenarioDriver::RewardOutcome::Skip);
      break;
    case A::RewardFail:
      why = driver_.SetRewardOutcome(engine_, ScenarioDriver::RewardOutcome::Fail);
      break;
    case A::ThreadMain:
    case A::ThreadOther:
      why = driver_.SetAdsThread(engine_, c.action == A::ThreadMain);
      break;
  }
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

// Flow.

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Start&) {
  // A start function in the options takes precedence; the start scene is not even looked at when
  // there is one.
  if (options_.start) {
    std::string why = options_.start(engine_);
    return why.empty() ? Outcome::Done() : Outcome::Fail(why);
  }
  if (options_.startScene.empty()) return Outcome::Fail("no start scene is set for this run");
  std::string error;
  if (!engine_.LoadSceneNow(options_.startScene, &error)) return Outcome::Fail(error);
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Load& c) {
  std::string error;
  if (!engine_.LoadSceneNow(c.scene, &error)) {
    // The engine's reason is used when it gives one; otherwise the scene is named, so the report
    // is not left blank.
    return Outcome::Fail(error.empty() ? "scene " + c.scene + " did not load" : error);
  }
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Wait& c) {
  RunFrames(FramesFor(c.seconds));
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Frames& c) {
  RunFrames(c.count);
  return Outcome::Done();
}

// Checks before running a frame, so a condition that already holds passes without advancing the
// game. With a limit of 5 frames it compares up to 6 times, at frames 0 to 5, and the failure
// reported is that of the last comparison. An expected value that cannot be resolved yet counts as
// not met and is tried again.
ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Until& c) {
  const long long limit = FramesFor(c.within);
  for (long long frame = 0;; ++frame) {
    Outcome o = Compare(resolver_.Resolve(c.query), c.comparison);
    if (o.kind == Outcome::Kind::Passed || frame >= limit) return o;
    // A run that stops meanwhile leaves the check undecided rather than failed.
    if (!RunFrame()) return Outcome::Done();
  }
}

// Calls an operation by name on a class, a component or an object. The arguments are evaluated
// once, before the target is looked up, and whatever the operation returns is discarded.
ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Call& c) {
  std::vector<Value> args;
  for (const ScenarioValue& a : c.args) {
    Value v;
    std::string error;
    if (!ValueOf(a, v, error)) return Outcome::Fail(error);
    args.push_back(std::move(v));
  }
  Value result;
  // Overloads are tried in the order given. One with a different number of parameters is skipped,
  // and one whose invoke refuses the arguments lets the next have its turn: with one argument, a
  // two-parameter overload is never invoked. The first to accept ends the search.
  auto tryAll = [&](const std::vector<const OperationInfo*>& ops, void* instance) {
    for (const OperationInfo* op : ops) {
      if (op->arity == args.size() && op->invoke(instance, args, result)) return true;
    }
    return false;
  };
  auto noFit = [&](const std::string& owner) {
    return Outcome::Fail("no operation " + owner + "." + c.method + " takes " + DescribeArgs(args));
  };
  // A class named alone may be called for its static operations, with or without an instance.
  if (c.target.IsSimpleName()) {
    if (const TypeInfo* type = TypeRegistry::Instance().Find(c.target.steps[0].name)) {
      std::vector<const OperationInfo*> statics = type->FindStaticOperations(c.method);
      // Once the class has a static operation of this name the answer is final, and a mismatch of
      // arguments does not fall back to an instance. Without one, the name goes on to the resolver
      // like any other target.
      if (!statics.empty()) return tryAll(statics, nullptr) ? Outcome::Done() : noFit(type->name);
    }
  }
  ScenarioResolved target = resolver_.Resolve(c.target);
  if (!target.ok) return Outcome::Fail(target.error);
  const ObjectHandle* h = target.value.Get<ObjectHandle>();
  // A value that is not a handle leaves `o` null. Both casts below then give null as well, and the
  // call ends in the last message, which says what the target was instead.
  Object* o = h ? Object::Resolve(*h) : nullptr;
  if (auto* component = dynamic_cast<Component*>(o)) {
    const TypeInfo* info = component->typeInfo();
    std::vector<const OperationInfo*> ops =
        info ? info->FindOperations(c.method) : std::vector<const OperationInfo*>{};
    if (ops.empty()) return Outcome::Fail(component->typeName() + " has no operation " + c.method);
    return tryAll(ops, component) ? Outcome::Done() : noFit(component->typeName());
  }
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    // On an object, the first of its components that has the operation takes the call.
    bool found = false;
    for (const auto& comp : go->components()) {
      const TypeInfo* info = comp->typeInfo();
      if (!info) continue;
      std::vector<const OperationInfo*> ops = info->FindOperations(c.method);
      // Remembers that the name exists somewhere, which separates wrong arguments from an unknown
      // operation in the message. A component whose overloads all refuse does not end the search;
      // a later one may still take the call.
      found = found || !ops.empty();
      if (tryAll(ops, comp.get())) return Outcome::Done();
    }
    return found ? noFit(go->name)
                 : Outcome::Fail(go->name + " has no component with an operation " + c.method);
  }
  return Outcome::Fail(c.target.source + " is " + ScenarioCheck::Got(target) + ", which has no operations");
}

// Test hooks.

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Teleport& c) {
  std::string error;
  GameObject* object = resolver_.ResolveObject(c.object, error);
  if (!object) return Outcome::Fail(error);
  glm::vec3 position(c.position[0], c.position[1], c.position[2]);
  if (c.other) {
    GameObject* other = resolver_.ResolveObject(*c.other, error);
    if (!other) return Outcome::Fail(error);
    position += other->transform().position();
  }
  Transform& t = object->transform();
  if (c.yaw) {
    // A yaw replaces the whole rotation, with the other two angles set to zero. Without one only
    // the position is set.
    t.SetPositionAndRotation(position, QuatFromEuler(glm::vec3(0.0f, static_cast<float>(*c.yaw), 0.0f)));
  } else {
    t.SetPosition(position);
  }
  // The body follows the moved transform; leaving it at rest means no velocity carried over.
  for (const auto& comp : object->components()) {
    const TypeInfo* info = comp->typeInfo();
    if (!info) continue;
    // The fields are found by name through reflection, so this works for any component type that
    // has them. Types without the field, or with no setter for it, are passed over.
    for (const char* field : {"velocity", "angularVelocity"}) {
      if (const FieldInfo* f = info->FindField(field); f && f->set)
        f->set(comp.get(), Value(glm::vec3(0.0f)));
    }
  }
  return Outcome::Done();
}

// Builds a template at a position, which is an offset when another object is named, as in
// Teleport. An unknown template and one that fails to build give different messages, the second
// with the resource system's last error.
ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Create& c) {
  std::string name;
  std::string error;
  if (!NameOf(c.templ, name, error)) return Outcome::Fail(error);
  glm::vec3 position(c.position[0], c.position[1], c.position[2]);
  if (c.other) {
    GameObject* other = resolver_.ResolveObject(*c.other, error);
    if (!other) return Outcome::Fail(error);
    position += other->transform().position();
  }
  Asset<Template> templ = engine_.resources().GetTemplate(name);
  if (!templ) return Outcome::Fail("no template named " + ShortText(name));
  if (!engine_.Instantiate(templ, position)) {
    return Outcome::Fail("template " + ShortText(name) +
                         " did not build: " + engine_.resources().lastError().ToString());
  }
  return Outcome::Done();
}

// Input.

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Click& c) {
  // The widget is resolved first because the driver takes it by reference, so a missing one has to
  // fail here. Press and Drag do the same.
  std::string error;
  GameObject* widget = resolver_.ResolveObject(c.object, error);
  if (!widget) return Outcome::Fail(error);
  std::string why = driver_.Click(engine_, *widget);
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Press& c) {
  std::string error;
  GameObject* widget = resolver_.ResolveObject(c.object, error);
  if (!widget) return Outcome::Fail(error);
  std::string why = driver_.Press(engine_, *widget, c.down);
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Drag& c) {
  std::string error;
  GameObject* widget = resolver_.ResolveObject(c.object, error);
  if (!widget) return Outcome::Fail(error);
  std::string why = driver_.Drag(engine_, *widget, c.offset[0], c.offset[1]);
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Tap& c) {
  std::string why = driver_.Tap(engine_, static_cast<float>(c.x), static_cast<float>(c.y));
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Button& c) {
  std::string why = driver_.Button(engine_, c.name, c.down);
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Axis& c) {
  std::string why = driver_.Axis(engine_, c.name, static_cast<float>(c.value));
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Key& c) {
  std::string why = driver_.Key(engine_, c.name, c.down);
  return why.empty() ? Outcome::Done() : Outcome::Fail(why);
}

// Checks.

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Expect& c) {
  // The query's result is not checked for success here, because Compare passes a failed one on as
  // part of the check.
  return Compare(resolver_.Resolve(c.query), c.comparison);
}

// Events since the mark, of one kind, that pass a filter. `from` counts every event ever recorded, so a
// log that drops its oldest events (--event-limit) still starts the window at the mark.
template <class Filter>
static std::vector<const LoggedEvent*> Window(const EventLog& log, size_t from, const std::string& kind,
                                              Filter filter) {
  std::vector<const LoggedEvent*> found;
  const std::vector<LoggedEvent>& events = log.events();
  // Turns the running total into an index of what is still held. With a mark at 120 and 100 events
  // dropped, the window starts at index 20; with a mark at 50, part of the window is gone and it
  // starts at 0.
  const size_t start = from > log.dropped() ? from - log.dropped() : 0;
  for (size_t i = std::min(start, events.size()); i < events.size(); ++i) {
    if (events[i].kind == kind && filter(events[i])) found.push_back(&events[i]);
  }
  return found;
}

// A clip name ending in '*' stands for every clip whose name starts with the rest ("horn_*").
static bool ClipMatches(const std::string& name, const std::string& clip) {
  // The star itself is left out of the comparison: "horn_*" compares five characters, so "horn_a"
  // and "horn_" match and "horn" does not. A lone "*" compares none and matches every clip.
  if (!clip.empty() && clip.back() == '*')
    return name.compare(0, clip.size() - 1, clip, 0, clip.size() - 1) == 0;
  return name == clip;
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectSoundCount& c) {
  std::string clip;
  std::string error;
  if (!NameOf(c.clip, clip, error)) return Outcome::Fail(error);
  auto found = Window(engine_.events(), markIndex_, "sound",
                      [&](const LoggedEvent& e) { return ClipMatches(e.name, clip); });
  return CountCheck(found.size(), c.comparison);
}

// Passes when the starts since the mark pair off with the expected times, which are seconds after
// the mark. Both lists are sorted, so the order in the script does not matter, and two empty lists
// match.
ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectSoundTimes& c) {
  std::string clip;
  std::string error;
  if (!NameOf(c.clip, clip, error)) return Outcome::Fail(error);
  auto found = Window(engine_.events(), markIndex_, "sound",
                      [&](const LoggedEvent& e) { return ClipMatches(e.name, clip); });
  std::vector<double> times;
  for (const LoggedEvent* e : found) times.push_back(e->realTime - markTime_);
  std::vector<double> expected = c.times;
  std::sort(times.begin(), times.end());
  std::sort(expected.begin(), expected.end());
  bool match = times.size() == expected.size();
  // Each pair may differ by 0.05 s, with a tiny extra so that rounding does not reject a
  // difference of exactly that much. Expected 1.0 and 0.5 match starts at 0.52 and 1.04. Sizes
  // that differ skip the loop, which keeps the indexing in range.
  for (size_t i = 0; match && i < times.size(); ++i) match = std::abs(times[i] - expected[i]) <= 0.05 + 1e-9;
  if (match) return Outcome::Pass();
  if (times.empty()) return Outcome::Fail("no start");
  std::string got;
  for (double t : times) got += (got.empty() ? "" : " ") + SecondsText(t);
  return Outcome::Fail(got);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectAnalyticsCount& c) {
  auto found = Window(engine_.events(), markIndex_, "analytics",
                      [&](const LoggedEvent& e) { return e.name == c.event; });
  return CountCheck(found.size(), c.comparison);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectAnalyticsParam& c) {
  auto found = Window(engine_.events(), markIndex_, "analytics",
                      [&](const LoggedEvent& e) { return e.name == c.event; });
  if (found.empty()) return Outcome::Fail("no " + c.event + " event since the mark");
  // When the event was logged several times since the mark, the latest one is checked.
  const Value* param = found.back()->params.Find(c.param);
  if (!param) return Outcome::Fail(c.event + " has no parameter " + c.param);
  ScenarioResolved actual;
  actual.ok = true;
  actual.value = *param;
  return Compare(actual, c.comparison);
}

// Counts the ad events of one kind that were flagged as shown, so an event without that flag does
// not add to the count. The service "any" leaves the service out of the filter.
ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectAdCount& c) {
  auto found = Window(engine_.events(), markIndex_, "ad", [&](const LoggedEvent& e) {
    if (e.name != c.kind) return false;
    if (c.service != "any" && e.params.Text("service") != c.service) return false;
    return e.params.Flag("shown");
  });
  return CountCheck(found.size(), c.comparison);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectLogCount& c) {
  auto found = Window(engine_.events(), markIndex_, "log",
                      [&](const LoggedEvent& e) { return e.name.find(c.text) != std::string::npos; });
  return CountCheck(found.size(), c.comparison);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectLoadCount& c) {
  auto found =
      Window(engine_.events(), markIndex_, "load", [&](const LoggedEvent& e) { return e.name == c.scene; });
  return CountCheck(found.size(), c.comparison);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectShareCount& c) {
  return CountCheck(
      Window(engine_.events(), markIndex_, "share", [](const LoggedEvent&) { return true; }).size(),
      c.comparison);
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::ExpectQuitCount& c) {
  return CountCheck(
      Window(engine_.events(), markIndex_, "quit", [](const LoggedEvent&) { return true; }).size(),
      c.comparison);
}

// Events and output.

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Mark&) {
  // Takes the number of events ever recorded, not the current length of the log, because Window
  // subtracts the dropped ones itself. The time is taken with it so that sound times are measured
  // from the same moment.
  markIndex_ = engine_.events().recorded();
  markTime_ = engine_.time().unscaledTime();
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Events& c) {
  if (!engine_.events().WriteJsonLines(c.file)) return Outcome::Fail("cannot write " + c.file);
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Screenshot& c) {
  std::string note = driver_.Screenshot(engine_, c.file);
  // A message from the driver becomes a note here and does not fail the command. Inside a repeat,
  // the line shown is that of the repeat, since Execute is called there without changing the
  // current command.
  if (!note.empty() && current_) out_ << "NOTE " << file_ << ":" << current_->line << ": " << note << "\n";
  return Outcome::Done();
}

// Unlike Expect, a query that does not resolve fails the command. A printed value adds nothing to
// the passes.
ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Print& c) {
  ScenarioResolved r = resolver_.Resolve(c.query);
  if (!r.ok) return Outcome::Fail(r.error);
  out_ << c.query.source << " = " << ScenarioCheck::Got(r) << "\n";
  return Outcome::Done();
}

ScenarioRunner::Outcome ScenarioRunner::Visit(const scenario::Repeat& c) {
  // Checks inside count one each; the first failure ends the repetitions, so a broken line reports once.
  for (int i = 0; i < c.count; ++i) {
    Outcome o = Execute(c.body.front());
    if (o.kind == Outcome::Kind::Failed) return o;
    // Report sees only the outcome of the whole repeat, so passes inside are counted here, while a
    // failure is returned and counted there. A check that fails on its third round leaves two
    // passes and one failure. A nested repeat ends as Done and is not counted twice.
    if (o.kind == Outcome::Kind::Passed) ++passed_;
  }
  return Outcome::Done();
}

}  // namespace fc
