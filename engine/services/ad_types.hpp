#pragma once

#include <string>

namespace fc {

// What the ad stand-ins have in common. They behave like the networks they stand for: ads load after a
// delay, a network may have nothing to fill, a full-screen video covers the game on real time, and
// notifications arrive on the network's own thread.

enum class AdKind { Banner, Interstitial, Rewarded };

// Whether a network has ads: Normal loads each after AdServiceSettings::loadSeconds; Ready has them at
// once; Empty has none (loads fail, loaded ads are dropped).
enum class AdFill { Normal, Ready, Empty };

// How the next rewarded videos end when nobody closes them: watched to the end, closed early by the
// viewer, or failing to play.
enum class RewardOutcome { Finish, Skip, Fail };

// Where the networks send their notifications from.
enum class AdNotifyThread { Main, Other };

// How a video left the screen.
enum class AdVideoEnd { Completed, Closed, Failed };

// Seconds of real time.
struct AdServiceSettings {
  double initSeconds = 0.5;
  double loadSeconds = 1.5;
  double interstitialSeconds = 5.0;
  double rewardedSeconds = 8.0;
  // A scripted skip closes the video this long after it started.
  double skipAfterSeconds = 1.5;
};

const char* AdKindName(AdKind kind);

}  // namespace fc
