#pragma once

#include <string>

namespace fc {

class Engine;
class GameObject;

// The parts of the game that scripts drive but the engine core does not own: the UI event system, the
// on-screen controls, the keyboard, the ad services, the daily-rewards calendar and the renderer. Each
// call returns an empty string when it was carried out, otherwise the reason it was not, which the runner
// reports as a failed check. The defaults answer that the part is not in this build, so a script that
// needs it fails clearly instead of passing silently.
class ScenarioDriver {
 public:
  virtual ~ScenarioDriver() = default;

  // Press and release on the widget's centre in one frame, through the UI event system.
  virtual std::string Click(Engine& engine, GameObject& widget);
  // A touch held on the widget from this frame on (down) or lifted (up).
  virtual std::string Press(Engine& engine, GameObject& widget, bool down);
  // The touch held on the widget moved to its centre plus (dx, dy) in reference pixels, y down.
  virtual std::string Drag(Engine& engine, GameObject& widget, float dx, float dy);
  // A tap at screen coordinates of the reference resolution.
  virtual std::string Tap(Engine& engine, float x, float y);
  virtual std::string Button(Engine& engine, const std::string& name, bool down);
  virtual std::string Axis(Engine& engine, const std::string& name, float value);
  // A keyboard key by its SDL name.
  virtual std::string Key(Engine& engine, const std::string& name, bool down);

  // service is "engine" or "network".
  virtual std::string SetAdsReady(Engine& engine, const std::string& service, bool ready);
  enum class RewardOutcome { Finish, Skip, Fail };
  virtual std::string SetRewardOutcome(Engine& engine, RewardOutcome outcome);
  virtual std::string SetAdsThread(Engine& engine, bool mainThread);
  // Today's date for the daily-rewards calendar.
  virtual std::string SetDate(Engine& engine, int year, int month, int day);

  // Writes a PNG of the frame. Unlike the others, a non-empty answer is a note, never a failure.
  virtual std::string Screenshot(Engine& engine, const std::string& file);
};

}  // namespace fc
