#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fc {

struct EventParam {
  std::string name;
  Value value;
};

// The details of one event: named values in the order given, e.g. {{"service", "engine"}, {"shown", true}}.
class EventParams {
 public:
  EventParams() = default;
  EventParams(std::initializer_list<EventParam> params);

  // Sets a value, replacing one of the same name.
  void Set(const std::string& name, Value value);
  // The value of that name, or nullptr.
  const Value* Find(std::string_view name) const;
  bool contains(std::string_view name) const { return Find(name) != nullptr; }
  // Typed reads with a fallback for a missing value or one of another kind.
  double Number(std::string_view name, double fallback = 0.0) const;
  bool Flag(std::string_view name, bool fallback = false) const;
  std::string Text(std::string_view name, std::string fallback = {}) const;

  const std::vector<EventParam>& items() const { return items_; }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<EventParam> items_;
};

// What a player would have seen and heard, in order: sounds started, scene loads, analytics events, ad
// requests, share and quit requests, debug lines. Headless runs and scenario checks read it; the live
// game keeps only a bounded tail of it (EventLog::SetLimit).
struct LoggedEvent {
  std::string kind;  // "sound", "load", "analytics", "ad", "share", "quit", "log"
  std::string name;  // clip, scene, event name, ad kind, log text
  double realTime = 0.0;
  EventParams params;
};

class EventLog {
 public:
  explicit EventLog(std::function<double()> clock) : clock_(std::move(clock)) {}

  void Record(std::string kind, std::string name, EventParams params = {});
  const std::vector<LoggedEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

  // Keeps only about the newest `limit` events (0, the default, keeps every one: scripts and headless
  // runs read them all back). The live game plays for hours and reads none of them, so it keeps a
  // bounded tail; past the limit the older half goes at once, so recording stays cheap.
  void SetLimit(size_t limit) { limit_ = limit; }
  // How many events the limit has dropped so far: events()[i] is the (dropped() + i)th event recorded,
  // which lets a reader keep its place across a drop.
  size_t dropped() const { return dropped_; }
  // How many events were ever recorded, kept or dropped.
  size_t recorded() const { return dropped_ + events_.size(); }

  // One JSON object a line: {"kind":…, "name":…, "params":{…}, "time":…}. False if the file cannot be
  // written.
  [[nodiscard]] bool WriteJsonLines(const std::string& path) const;
  // The event as one line of JSON (no newline), as WriteJsonLines writes it.
  static std::string ToJsonLine(const LoggedEvent& e);

  // Also print every event to stderr as it is recorded (the executable's --verbose).
  bool echo = false;

 private:
  std::function<double()> clock_;
  std::vector<LoggedEvent> events_;
  size_t limit_ = 0;
  size_t dropped_ = 0;
};

}  // namespace fc
