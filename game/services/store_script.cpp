/*
 * Runs the bonus store panel, from opening to payout. OnEnable saves the time scale, shows the
 * balance and wires the buttons once; ButtonBack restores that scale and hides the container. A
 * press on btnM1 goes to AdsManager with a closure that pays the reward when the video is
 * finished.
 */
#include "game/services/store_script.hpp"

#include <cstdlib>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/hud/my_ui_helper.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/game_localization.hpp"
#include "game/services/ads_manager.hpp"

namespace game {

fc::Ref<StoreScript> StoreScript::storeScript;

namespace {

// The separator between groups of three digits in each language column: English and Chinese write
// 10,500; German and Portuguese 10.500; Russian and Polish 10 500.
char GroupSeparator(int column) {
  switch (column) {
    case 1:
    case 5:
      return ' ';
    case 3:
    case 4:
      return '.';
    default:
      return ',';
  }
}

}  // namespace

void StoreScript::Reflect(fc::Reflector<StoreScript>& r) {
  r.Static("storeScript", &storeScript)
      .Field("btnM1", &StoreScript::btnM1)
      .Field("btnBack", &StoreScript::btnBack)
      .Field("playerMoneyLabel", &StoreScript::playerMoneyLabel)
      .Field("t", &StoreScript::t)
      .Op("ButtonBack", &StoreScript::ButtonBack)
      .StaticOp("MoneyText", &MoneyText);
}

std::string StoreScript::MoneyText(int balance, int languageColumn) {
  // Widened before the sign is dropped, because the lowest int has no positive counterpart in int.
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(balance)));
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: in 10500, three remain at i = 2, giving 10,500. The i > 0
    // test stops 123456 from starting with a separator.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += GroupSeparator(languageColumn);
    grouped += digits[i];
  }
  return std::string("T$") + (balance < 0 ? "-" : "") + grouped;
}

void StoreScript::OnEnable() {
  storeScript = this;
  fc::Time& time = fc::Engine::Current()->time();
  // Must be read before the scale is set to 1, or ButtonBack would have nothing to restore.
  t = time.timeScale();
  time.SetTimeScale(1.0f);
  if (MyGameSaver::PlayerMoney() == kUnsetBalance) MyGameSaver::SetPlayerMoney(kStartBalance);
  ShowMoney();
  // Wired once for the component's life: a listener per opening would ask for a video per opening at
  // each press.
  if (!wired) BtnInit();
  if (fc::Transform* parent = transform().parent(); parent && parent->childCount() > 2)
    MyUIHelper::ShowPanel(&parent->GetChild(2)->gameObject());
}

void StoreScript::BtnInit() {
  wired = true;
  fc::Ref<StoreScript> self = this;
  if (btnM1)
    btnM1->onClick.AddListener([self] {
      ClickSound::Click();
      AdsManager::ShowRewardedAd([self] {
        // Paid before self is tested, so the player keeps the reward even if the store was
        // destroyed during the video; only the button and label need the store.
        MyGameSaver::SetPlayerMoney(MyGameSaver::PlayerMoney() + kReward);
        if (!self) return;
        if (self->btnM1) self->btnM1->interactable = false;
        self->ShowMoney();
      });
    });
  if (btnBack)
    btnBack->onClick.AddListener([self] {
      ClickSound::Click();
      if (self) self->ButtonBack();
    });
}

void StoreScript::ButtonBack() {
  fc::Engine::Current()->time().SetTimeScale(t);
  if (fc::Transform* parent = transform().parent()) MyUIHelper::HidePanel(&parent->gameObject());
}

void StoreScript::ShowMoney() {
  if (playerMoneyLabel)
    playerMoneyLabel->text = MoneyText(MyGameSaver::PlayerMoney(), GameLocalization::CurrentColumn());
}

}  // namespace game
