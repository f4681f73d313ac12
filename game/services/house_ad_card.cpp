/*
 * Polls the ad services every frame and makes the two panels follow them. OnFrame compares what
 * the services show with videoShown and bannerShown, and starts a show or hide only when they
 * differ; Settle then corrects a panel that no tween is moving. While a video runs, OnFrame also
 * drives the countdown, progress bar and beacon from the video's own times. The close button only
 * closes the ad screen, and the panel goes once a later frame finds no video.
 */
#include "game/services/house_ad_card.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/services/ad_services.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/my_ui_helper.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/game_localization.hpp"

namespace game {

namespace {

// Text entries mark a line break with '^', so "A^B" becomes two lines. The parameter is a copy, so
// the caller's string stays as it was.
std::string Lines(std::string text) {
  for (char& ch : text)
    if (ch == '^') ch = '\n';
  return text;
}

}  // namespace

void HouseAdCard::OnFirstFrame() {
  if (btnAdClose)
    btnAdClose->onClick.AddListener([] {
      ClickSound::Click();
      if (fc::AdServices* ads = fc::AdServices::Current()) ads->screen().Close();
    });
}

void HouseAdCard::OnFrame() {
  fc::AdServices* ads = fc::AdServices::Current();
  const fc::AdVideo* video = ads ? ads->screen().video() : nullptr;
  if ((video != nullptr) != videoShown) {
    videoShown = video != nullptr;
    if (videoShown) {
      ShowVideo(video->kind == fc::AdKind::Rewarded);
    } else if (panelAd) {
      MyUIHelper::HidePanel(panelAd.get());
    }
  }
  // A scene change cancels every tween, a show or a hide of the card among them: once nothing moves
  // the card, it is put where it belongs.
  Settle(panelAd, videoShown);
  Settle(panelBanner, bannerShown);
  if (video != nullptr) {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time remains. The label
    // is rewritten only when this whole number changes.
    const int seconds = static_cast<int>(std::ceil(video->remaining()));
    if (seconds != shownSeconds && labelCountdown) {
      shownSeconds = seconds;
      const int id = video->kind == fc::AdKind::Rewarded ? kRewardIn : kAdEndsIn;
      labelCountdown->text = GameLocalization::Format(GameLocalization::GetCL(id), std::to_string(seconds));
    }
    // The bar's right edge is the share played: 3 of 12 seconds gives 0.25. A video without a
    // length shows a full bar instead of dividing by zero.
    if (progressFill)
      if (auto* rt = progressFill->GetComponent<fc::RectTransform>())
        rt->anchorMax.x = video->length > 0.0 ? static_cast<float>(video->elapsed / video->length) : 1.0f;
    // The light of the picture flashes twice a second, on real time like the video.
    if (beacon)
      if (auto* image = beacon->GetComponent<fc::Image>()) {
        // The first half of each half second is bright: 1.1 s leaves 0.1, on; 1.3 s leaves 0.3,
        // off.
        const bool on = std::fmod(video->elapsed, 0.5) < 0.25;
        image->color = on ? glm::vec4(0.35f, 0.6f, 1.0f, 1.0f) : glm::vec4(0.1f, 0.15f, 0.45f, 1.0f);
      }
  }
  const bool banner = ads && ads->network().visibleBanner() != nullptr;
  if (banner != bannerShown) ShowBanner(banner);
}

void HouseAdCard::Settle(const fc::Ref<fc::GameObject>& panel, bool shown) {
  if (!panel || fc::Tween::IsTweening(panel.get())) return;
  if (!shown) {
    if (panel->activeSelf()) panel->SetActive(false);
    return;
  }
  // Full alpha is restored as well, since a cancelled fade can leave the panel active but half
  // transparent.
  panel->SetActive(true);
  MyUIHelper::CanvasGroupOf(*panel)->alpha = 1.0f;
}

void HouseAdCard::ShowVideo(bool rewarded) {
  // No remaining time of zero or more rounds up to -1, so the first frame of a new video writes
  // the countdown.
  shownSeconds = -1;
  if (!titleIdList.empty() && !bodyIdList.empty()) {
    // Wraps at the shorter list so that both lookups stay in range: with 3 titles and 2 bodies the
    // picks run 0, 1, 0, 1.
    const size_t pick = static_cast<size_t>(adIndex) % std::min(titleIdList.size(), bodyIdList.size());
    ++adIndex;
    if (labelTitle) labelTitle->text = Lines(GameLocalization::GetCL(titleIdList[pick]));
    if (labelBody) labelBody->text = Lines(GameLocalization::GetCL(bodyIdList[pick]));
    for (size_t i = 0; i < pictureList.size(); ++i)
      if (pictureList[i]) pictureList[i]->SetActive(i == pick);
  }
  if (labelHint) labelHint->text = rewarded ? GameLocalization::GetCL(kRewardHint) : std::string();
  if (progressFill)
    if (auto* image = progressFill->GetComponent<fc::Image>())
      image->color = rewarded ? glm::vec4(1.0f, 0.78f, 0.15f, 1.0f) : glm::vec4(0.85f, 0.9f, 1.0f, 1.0f);
  if (panelAd) MyUIHelper::ShowPanel(panelAd.get());
}

void HouseAdCard::ShowBanner(bool shown) {
  // Recorded before the panel check, so a card without a banner panel does not come back here
  // every frame.
  bannerShown = shown;
  if (!panelBanner) return;
  if (shown) {
    if (labelBanner) labelBanner->text = Lines(GameLocalization::GetCL(kBannerText));
    MyUIHelper::ShowPanel(panelBanner.get());
  } else {
    MyUIHelper::HidePanel(panelBanner.get());
  }
}

void HouseAdCard::Reflect(fc::Reflector<HouseAdCard>& r) {
  r.Field("panelAd", &HouseAdCard::panelAd)
      .Field("labelTitle", &HouseAdCard::labelTitle)
      .Field("labelBody", &HouseAdCard::labelBody)
      .Field("labelHint", &HouseAdCard::labelHint)
      .Field("labelCountdown", &HouseAdCard::labelCountdown)
      .Field("progressFill", &HouseAdCard::progressFill)
      .Field("btnAdClose", &HouseAdCard::btnAdClose)
      .Field("beacon", &HouseAdCard::beacon)
      .Field("panelBanner", &HouseAdCard::panelBanner)
      .Field("labelBanner", &HouseAdCard::labelBanner)
      .Field("titleIdList", &HouseAdCard::titleIdList)
      .Field("bodyIdList", &HouseAdCard::bodyIdList)
      .Field("pictureList", &HouseAdCard::pictureList)
      .Field("videoShown", &HouseAdCard::videoShown)
      .Field("bannerShown", &HouseAdCard::bannerShown);
}

}  // namespace game
