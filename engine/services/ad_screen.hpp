#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/services/ad_types.hpp"

namespace fc {

// A full-screen video as the game's card shows it.
struct AdVideo {
  AdKind kind = AdKind::Interstitial;
  // "engine" or "network".
  std::string service;
  double length = 0.0;
  double elapsed = 0.0;
  double remaining() const { return length > elapsed ? length - elapsed : 0.0; }
};

// The one full-screen slot that both networks share: at most one video covers the game at a time. The
// video runs on real time; it ends when its length has passed, when the viewer closes it, or at a
// scripted moment. All on the main thread.
class AdScreen {
 public:
  enum class Start { Shown, CannotPlay, ScreenTaken };
  // Puts up a network's interstitial or rewarded video as the settings and the scripted outcome of
  // rewarded videos have it: its length, a scripted skip's early close, or no video at all.
  Start Show(AdKind kind, std::string service, const AdServiceSettings& settings, RewardOutcome outcome,
             std::function<void(AdVideoEnd)> onEnd);

  // Puts a video on screen. onEnd runs once, from Advance, when it leaves. False when the screen is
  // taken. closeAt (seconds after the start) closes it early as a viewer would.
  bool Play(AdKind kind, std::string service, double length, std::function<void(AdVideoEnd)> onEnd,
            std::optional<double> closeAt = std::nullopt);
  // The viewer's close button: completed once the whole length has played, closed before.
  void Close();
  // Moves the video on; ends it when due.
  void Advance(double realSeconds);

  // nullptr when nothing is on screen.
  const AdVideo* video() const { return onScreen_ ? &video_ : nullptr; }

 private:
  void End(AdVideoEnd how);

  bool onScreen_ = false;
  bool closeRequested_ = false;
  AdVideo video_;
  std::optional<double> closeAt_;
  std::function<void(AdVideoEnd)> onEnd_;
};

}  // namespace fc
