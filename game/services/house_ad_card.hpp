#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class Text;
}  // namespace fc

namespace game {

// Draws the ads of this build: the game's own house ads, full screen while a video covers the game, and
// the house banner across the top while one is shown. It follows the ad services each frame on real
// time, so it runs while the game is paused; its close button ends a video early (a rewarded one then
// grants nothing). Lives for the process beside AdsManager.
class HouseAdCard final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<HouseAdCard>& r);

  // Text ids of the card's own lines: the countdowns ({0} is the seconds left), the rewarded video's
  // hint and the banner.
  static constexpr int kRewardIn = 160;
  static constexpr int kAdEndsIn = 161;
  static constexpr int kRewardHint = 163;
  static constexpr int kBannerText = 170;

  fc::Ref<fc::GameObject> panelAd;
  fc::Ref<fc::Text> labelTitle;
  fc::Ref<fc::Text> labelBody;
  // Shown for rewarded videos only: what it takes to earn the bonus.
  fc::Ref<fc::Text> labelHint;
  fc::Ref<fc::Text> labelCountdown;
  // Spans the progress bar as the video plays: its anchorMax.x is the share played.
  fc::Ref<fc::GameObject> progressFill;
  fc::Ref<fc::Button> btnAdClose;
  // The flashing light of the picture.
  fc::Ref<fc::GameObject> beacon;
  fc::Ref<fc::GameObject> panelBanner;
  fc::Ref<fc::Text> labelBanner;
  // The house ads in turn: title and body text ids, one pair per ad, and the picture of each (the one
  // of the ad on show is active, the others not).
  std::vector<int> titleIdList;
  std::vector<int> bodyIdList;
  std::vector<fc::Ref<fc::GameObject>> pictureList;

  void OnFirstFrame();
  void OnFrame();

 private:
  void ShowVideo(bool rewarded);
  void ShowBanner(bool shown);
  static void Settle(const fc::Ref<fc::GameObject>& panel, bool shown);

  bool videoShown = false;
  bool bannerShown = false;
  int adIndex = 0;
  int shownSeconds = -1;
};

}  // namespace game
