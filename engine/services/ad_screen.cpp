/*
 * Runs the single full-screen video slot. Show turns the ad kind and reward outcome into a length
 * and an optional early close, and Play claims the slot. Advance adds real time and calls End,
 * which reports the result to the owner.
 */
#include "engine/services/ad_screen.hpp"

namespace fc {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  return "?";
}

// A refused call changes nothing and never calls onEnd.
bool AdScreen::Play(AdKind kind, std::string service, double length, std::function<void(AdVideoEnd)> onEnd,
                    std::optional<double> closeAt) {
  if (onScreen_) return false;
  onScreen_ = true;
  closeRequested_ = false;
  video_ = AdVideo{kind, std::move(service), length, 0.0};
  closeAt_ = closeAt;
  onEnd_ = std::move(onEnd);
  return true;
}

AdScreen::Start AdScreen::Show(AdKind kind, std::string service, const AdServiceSettings& settings,
                               RewardOutcome outcome, std::function<void(AdVideoEnd)> onEnd) {
  const bool rewarded = kind == AdKind::Rewarded;
  // The reward outcome affects rewarded ads only; interstitials ignore it.
  if (rewarded && outcome == RewardOutcome::Fail) return Start::CannotPlay;
  std::optional<double> closeAt;
  if (rewarded && outcome == RewardOutcome::Skip) closeAt = settings.skipAfterSeconds;
  const double length = rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
  return Play(kind, std::move(service), length, std::move(onEnd), closeAt) ? Start::Shown
                                                                           : Start::ScreenTaken;
}

// Only sets a flag; the video ends in the next Advance.
void AdScreen::Close() {
  if (onScreen_) closeRequested_ = true;
}

void AdScreen::Advance(double realSeconds) {
  if (!onScreen_) return;
  if (closeRequested_) {
    End(video_.elapsed >= video_.length ? AdVideoEnd::Completed : AdVideoEnd::Closed);
    return;
  }
  video_.elapsed += realSeconds;
  // With length 30, closeAt 5 ends as Closed at 5, while closeAt 30 plays to the end and counts as
  // Completed.
  if (closeAt_ && video_.elapsed >= *closeAt_ && *closeAt_ < video_.length) {
    End(AdVideoEnd::Closed);
  } else if (video_.elapsed >= video_.length) {
    video_.elapsed = video_.length;
    End(AdVideoEnd::Completed);
  }
}

void AdScreen::End(AdVideoEnd how) {
  onScreen_ = false;
  closeRequested_ = false;
  // The slot is free before the owner hears of it, so that its handler may show the next video.
  std::function<void(AdVideoEnd)> onEnd = std::move(onEnd_);
  onEnd_ = nullptr;
  if (onEnd) onEnd(how);
}

}  // namespace fc
