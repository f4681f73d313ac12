#pragma once

#include <string>

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The four moments of play that the game reports: each an analytics event with one integer parameter.
// Events go to the engine's event log (kind "analytics") and, when the engine has a data directory, one
// JSON object a line to analytics.jsonl there, for the platform's uploader to pick up. A failed write is
// not the player's concern and is reported once.
class AnalyticsManager {
 public:
  static void Reflect(fc::Reflector<AnalyticsManager>& r);

  // A mission started, skipped or done: its 0-based index.
  static void StartLevel(int a);
  static void DiscardLevel(int a);
  static void DoneLevel(int a);
  // A vehicle bought: its index 0 to 5.
  static void BuyCar(int a);

  // The file in the data directory that receives the events.
  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  static void Send(const std::string& eventName, const std::string& parameter, int value);
};

}  // namespace game
