#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fc {

// What a player would have seen and heard, in order: sounds started, scene loads, analytics events, ad
// requests, share and quit requests, debug lines. Headless runs and scenario checks read it; the live
// game keeps it too, bounded, for the developer overlay.
struct LoggedEvent {
  std::string kind;  // "sound", "load", "analytics", "ad", "share", "quit", "log"
  std::string name;  // clip, scene, event name, ad kind, log text
  double realTime = 0.0;
  nlohmann::json params = nlohmann::json::object();
};

class EventLog {
 public:
  explicit EventLog(std::function<double()> clock) : clock_(std::move(clock)) {}

  void Record(std::string kind, std::string name, nlohmann::json params = nlohmann::json::object());
  const std::vector<LoggedEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

  // One JSON object a line: {"kind":…, "name":…, "time":…, "params":{…}}. False if the file cannot be
  // written.
  [[nodiscard]] bool WriteJsonLines(const std::string& path) const;
  static nlohmann::json ToJson(const LoggedEvent& e);

  // Also print every event to stderr as it is recorded (the executable's --verbose).
  bool echo = false;

 private:
  std::function<double()> clock_;
  std::vector<LoggedEvent> events_;
};

}  // namespace fc
