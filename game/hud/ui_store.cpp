/*
 * Runs the upgrade shop's cards, from click to boost. Every card click goes through one pick
 * routine: the first pick applies its boost at once and flips its card over to reveal the
 * destination card, while later picks apply theirs only when a rewarded video calls back. A card's
 * enabled state records whether it has been bought with a video, and the callbacks test it before
 * they grant anything.
 */
#include "game/hud/ui_store.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/my_ui_helper.hpp"
#include "game/menus/click_sound.hpp"
#include "game/missions/mission_script.hpp"
#include "game/services/ads_manager.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

namespace {
constexpr float kBoost = 0.25f;
constexpr float kTakenAlpha = 0.25f;
constexpr float kHalfFlip = 0.25f;
}  // namespace

void UIStore::Reflect(fc::Reflector<UIStore>& r) {
  r.Field("btnWater", &UIStore::btnWater)
      .Field("btnTime", &UIStore::btnTime)
      .Field("btnSpeed", &UIStore::btnSpeed)
      .Field("btnDP", &UIStore::btnDP)
      .Field("setFirstUpgrade", &UIStore::setFirstUpgrade)
      .StaticOp("AddWaterBoost", &AddWaterBoost)
      .StaticOp("AddTimeBoost", &AddTimeBoost)
      .StaticOp("AddSpeedBoost", &AddSpeedBoost);
}

void UIStore::OnFirstFrame() {
  // Cards missing from the scene are skipped here, so Pick can count on a card that is set.
  auto wire = [this](const fc::Ref<fc::Button>& card, void (*boost)()) {
    if (!card) return;
    card->onClick.AddListener([this, card, boost] {
      ClickSound::Click();
      Pick(card, boost);
    });
  };
  wire(btnWater, &AddWaterBoost);
  wire(btnTime, &AddTimeBoost);
  wire(btnSpeed, &AddSpeedBoost);
}

void UIStore::AddWaterBoost() {
  if (auto* gun = fc::Engine::Current()->FindObjectOfType<GunScript>()) gun->AddWater(kBoost);
}

// The added share is cut to whole seconds: 90 gives 22.5, so 22 are added and the result is 112.
// Without a current mission nothing happens.
void UIStore::AddTimeBoost() {
  if (MissionScript* mission = MissionScript::cMission.get())
    mission->star1Time += static_cast<int>(std::trunc(static_cast<float>(mission->star1Time) * kBoost));
}

void UIStore::AddSpeedBoost() {
  if (PlayerCar* car = PlayerCar::playerCar.get()) car->AddSpeed(kBoost);
  if (MyGameManager* world = MyGameManager::myGameManager.get()) world->aiCrush = true;
}

void UIStore::SetMarker(const fc::Button& card, bool shown) {
  const fc::Transform& t = card.transform();
  if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(shown);
}

// Disabling the card is what makes a purchase final, as the video callbacks give nothing for a
// disabled card.
void UIStore::Taken(fc::Button& card) {
  SetMarker(card, false);
  MyUIHelper::Fade(&card.gameObject(), kTakenAlpha);
  card.SetEnabled(false);
}

void UIStore::Pick(const fc::Ref<fc::Button>& card, void (*boost)()) {
  // The free card takes no second click while it flips away: it would be bought a second time.
  if (card == freePick) return;
  if (!setFirstUpgrade) {
    freePick = card;
    boost();
    // From now on the other cards cost a video, so their markers come on; cards already disabled
    // are left out.
    for (const fc::Ref<fc::Button>& other : {btnWater, btnTime, btnSpeed})
      if (other && other != card && other->enabled()) SetMarker(*other, true);
    setFirstUpgrade = true;
    SetDP(&card->gameObject());
    return;
  }
  // The scene may be gone by the time a video ends; the reward then does nothing.
  fc::Ref<fc::Button> bought = card;
  AdsManager::ShowRewardedAd([bought, boost] {
    // Checked when the video ends, not when it starts, so a second video for the same card brings
    // no second boost.
    if (!bought || !bought->enabled()) return;
    boost();
    Taken(*bought);
  });
}

void UIStore::SetDP(fc::GameObject* card) {
  if (card == nullptr) return;
  fc::Ref<fc::GameObject> picked = card;
  fc::Ref<UIStore> self = this;
  // The callback runs after the half flip, when the shop or a card may be gone, so it holds
  // references and tests them first.
  fc::Tween::RotateLocal(card, glm::vec3(0.0f, 90.0f, 0.0f), kHalfFlip).SetOnComplete([self, picked] {
    if (!self || !picked || !self->btnDP) return;
    fc::Button& dp = *self->btnDP;
    fc::GameObject& dpObject = dp.gameObject();
    // The row position is read from the picked card and given to the new one before the picked
    // card is switched off.
    dp.transform().SetSiblingIndex(picked->transform().GetSiblingIndex());
    picked->SetActive(false);
    dpObject.SetActive(true);
    // Starting at -90 carries on the turn in the same direction: the old card went from its rest
    // angle to 90, and this one goes from -90 to 0.
    dp.transform().SetLocalEulerAngles(glm::vec3(0.0f, -90.0f, 0.0f));
    fc::Tween::RotateLocal(&dpObject, glm::vec3(0.0f), kHalfFlip);
    SetMarker(dp, true);
    fc::Ref<fc::Button> dpRef = &dp;
    // The click is wired only at the reveal, which Pick reaches once, on the free pick.
    dp.onClick.AddListener([dpRef] {
      ClickSound::Click();
      AdsManager::ShowRewardedAd([dpRef] {
        if (!dpRef || !dpRef->enabled()) return;
        if (MissionScript* mission = MissionScript::cMission.get()) mission->startFromDP = true;
        Taken(*dpRef);
      });
    });
  });
}

}  // namespace game
