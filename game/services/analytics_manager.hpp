#pragma once

#include <cstdint>
#include <string>

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The four moments of play that the game reports: each an analytics event with one integer parameter.
// Events go to the engine's event log (kind "analytics") and, when the engine has a data directory, one
// JSON object a line to analytics.jsonl there, for the platform's uploader to pick up. The file is capped:
// once it holds maxFileBytes it becomes analytics.1.jsonl (replacing the one before) and a new file
// starts, so the events of a long life of play never take more than twice that. A failed write is not
// the player's concern and is reported once.
class AnalyticsManager {
 public:
  static void Reflect(fc::Reflector<AnalyticsManager>& r);

  // A mission started, skipped or done: its 0-based index.
  static void StartLevel(int a);
  static void DiscardLevel(int a);
  static void DoneLevel(int a);
  // A vehicle bought: its index 0 to 5.
  static void BuyCar(int a);

  // The file in the data directory that receives the events, and the one it becomes when it is full.
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kPreviousFileName = "analytics.1.jsonl";
  // The size at which the file is rotated, in bytes.
  static inline std::uintmax_t maxFileBytes = 2 * 1024 * 1024;

 private:
  static void Send(const std::string& eventName, const std::string& parameter, int value);
};

}  // namespace game
