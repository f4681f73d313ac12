/*
 * Switches the menu between its main, settings and garage panels and pays out daily rewards.
 * OnFirstFrame connects the buttons, whose handlers show and hide panels; which panel is active is
 * itself the state that BtnBack and ShowMainPanel go by. Opening or leaving the garage also sends
 * the camera there or back through the GarageScene on the same object. The calendar reaches this
 * code through the callbacks set in ConnectDailyRewards, which hold no menu instance and so stay
 * usable across scenes.
 */
#include "game/menus/main_menu_scene_script.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/services/daily_rewards.hpp"
#include "engine/services/share_sheet.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/garage_scene.hpp"
#include "game/menus/localization_text.hpp"
#include "game/menus/menu_wiring.hpp"
#include "game/menus/settings_script.hpp"

namespace game {

fc::Ref<MainMenuSceneScript> MainMenuSceneScript::mainMenuSceneScript;
bool MainMenuSceneScript::showGarageUI = false;

namespace {

// Fire engines are vehicles 0 to 4, so the helicopter's number follows directly after them; it has
// to agree with GarageScene::kHelicopter.
constexpr int kFireEngines = 5;
constexpr int kHelicopter = 5;

// The text's "{0}" replaced by the value; a text without one gets the value after it.
std::string FormatAmount(std::string text, int amount) {
  const size_t mark = text.find("{0}");
  if (mark == std::string::npos)
    return text.empty() ? std::to_string(amount) : text + " " + std::to_string(amount);
  // The 3 is the length of the mark: "Get {0} stars" with 5 becomes "Get 5 stars". Only the first
  // mark is replaced.
  return text.replace(mark, 3, std::to_string(amount));
}

}  // namespace

void MainMenuSceneScript::OnCreate() {
  mainMenuSceneScript = this;
}

// Looked up on each call and null when the object carries no garage, so callers test the result.
GarageScene* MainMenuSceneScript::garage() const {
  return gameObject().GetComponent<GarageScene>();
}

void MainMenuSceneScript::SetTitle(int id) {
  menu::SetText(titleText, LocalizationText::ToUpper(GameLocalization::GetCL(id)));
}

void MainMenuSceneScript::OnFirstFrame() {
  menu::OnClick(btnContinue, [this] { BtnContinue(); });
  menu::OnClick(btnSettings, [this] { BtnSettings(); });
  menu::OnClick(btnBack, [this] { BtnBack(); });
  menu::OnClick(btnShare, [this] { BtnShare(); });
  // The false leaves out the click sound that the buttons above play.
  menu::OnClick(
      btnDailyRewards, [this] { BtnDailyRewards(); }, false);
  // The quit button is switched on and wired on Android alone; elsewhere it stays as the scene set
  // it.
  if (btnX && fc::Engine::Current()->application().platform == fc::Platform::Android) {
    btnX->gameObject().SetActive(true);
    menu::OnClick(
        btnX, [] { fc::Engine::Current()->RequestQuit(); }, false);
  }
  if (showGarageUI) {
    OpenGarage(false);
    // Cleared only after the garage is open, so ShowMainPanel(true) is refused throughout: first
    // because of the flag, then because of the active panel. Left set, it would open the garage at
    // every later menu start.
    showGarageUI = false;
  }
}

// Both branches reach the same set of panels. The direct one serves the start of the scene, where
// the main panel should not be seen animating away.
void MainMenuSceneScript::OpenGarage(bool transitions) {
  if (transitions) {
    menu::Hide(panelMain);
    menu::Show(panelGarage);
    menu::Show(panelTop);
    menu::Show(panelMoney);
  } else {
    menu::SetActive(panelMain, false);
    menu::SetActive(panelGarage, true);
    menu::SetActive(panelTop, true);
    menu::SetActive(panelMoney, true);
  }
  SetTitle(kGarageTitle);
  // The panels are switched even without a garage component; only the camera flight is left out
  // then.
  if (GarageScene* g = garage()) g->SetGarageCamera(true);
}

void MainMenuSceneScript::ShowMainPanel(bool show) {
  if (!show) {
    menu::SetActive(panelMain, false);
    return;
  }
  // Without this test, a calendar closing over an open garage would put the main panel on top of
  // it.
  if (!showGarageUI && !menu::IsActive(panelGarage)) menu::Show(panelMain);
}

void MainMenuSceneScript::BtnContinue() {
  OpenGarage(true);
}

void MainMenuSceneScript::BtnSettings() {
  menu::Hide(panelMain);
  menu::Show(panelSettings);
  // The top bar is shared with the garage, so its title is set anew each time either one opens.
  menu::Show(panelTop);
  SetTitle(kSettingsTitle);
}

void MainMenuSceneScript::BtnBack() {
  // The panel that is active tells where the player is coming back from; with neither active, the
  // button does nothing.
  if (menu::IsActive(panelSettings)) {
    // Leaving the settings always keeps them; there is no cancel.
    if (auto* settings = fc::Engine::Current()->FindObjectOfType<SettingsScript>()) settings->SaveSettings();
    menu::Hide(panelSettings);
    menu::Hide(panelTop);
    menu::Show(panelMain);
  }
  if (menu::IsActive(panelGarage)) {
    // The money bar is hidden here but not in the settings branch, because only OpenGarage shows
    // it.
    menu::Hide(panelGarage);
    menu::Hide(panelTop);
    menu::Hide(panelMoney);
    menu::Show(panelMain);
    if (GarageScene* g = garage()) g->SetGarageCamera(false);
  }
}

void MainMenuSceneScript::BtnShare() {
  const bool android = fc::Engine::Current()->application().platform == fc::Platform::Android;
  fc::ShareSheet::Share(android ? shareLinkAndroid : shareLinkOther);
}

void MainMenuSceneScript::BtnDailyRewards() {
  auto* calendar = fc::Engine::Current()->FindObjectOfType<fc::DailyRewards>(true);
  // Leaving before the main panel is hidden keeps the menu on screen when there is no calendar to
  // open.
  if (!calendar) return;
  menu::Hide(panelMain);
  calendar->Open();
}

// The popup is filled first, and then the reward is credited by an exact match on its unit. A unit
// that matches none of the three names is still shown but credits nothing.
void MainMenuSceneScript::ClaimReward(fc::DailyRewards& calendar, const fc::DailyReward& reward) {
  if (calendar.grid) MyUIHelper::HidePanel(calendar.grid.get());
  if (calendar.popup) MyUIHelper::ShowPanel(calendar.popup.get());
  if (calendar.popupImage) calendar.popupImage->sprite = reward.sprite;
  menu::SetText(calendar.popupText, FormatAmount(GameLocalization::GetCL(kRewardFormat), reward.amount));

  if (reward.unit == "Stars") {
    MyGameSaver::SetPlayerMoney(MyGameSaver::PlayerMoney() + reward.amount);
    // The balance is already stored; this only refreshes the label, which would otherwise show the
    // old number.
    if (auto* g = fc::Engine::Current()->FindObjectOfType<GarageScene>(true)) g->SetStars();
  } else if (reward.unit == "Firetruck") {
    // Gives the lowest-numbered engine not yet owned and stops there: with 0 and 1 owned, the
    // claim gives 2. With all five owned, nothing is added.
    for (int n = 0; n < kFireEngines; ++n)
      if (!MyGameSaver::GetPlayerCars(n)) {
        MyGameSaver::SetPlayerCars(n);
        break;
      }
  } else if (reward.unit == "Helicopter") {
    // Granted whatever else is owned, unlike a purchase, which needs the vehicle before it.
    MyGameSaver::SetPlayerCars(kHelicopter);
  }
}

void MainMenuSceneScript::ConnectDailyRewards() {
  // The host is static, so one assignment serves every calendar. None of these callbacks captures
  // anything, so no menu instance has to outlive them.
  fc::DailyRewards::Host& host = fc::DailyRewards::host;
  host.showPanel = [](fc::GameObject& panel) { MyUIHelper::ShowPanel(&panel); };
  host.hidePanel = [](fc::GameObject& panel) { MyUIHelper::HidePanel(&panel); };
  // The menu is looked up each time: a calendar may live in a scene without one.
  host.showMain = [](bool show) {
    if (auto* menuScript = fc::Engine::Current()->FindObjectOfType<MainMenuSceneScript>(true))
      menuScript->ShowMainPanel(show);
  };
  host.claimed = &ClaimReward;
  host.dayCaption = [](int day) { return FormatAmount(GameLocalization::GetCL(kDayCaption), day); };
}

void MainMenuSceneScript::Reflect(fc::Reflector<MainMenuSceneScript>& r) {
  r.Static("mainMenuSceneScript", &mainMenuSceneScript)
      .Static("showGarageUI", &showGarageUI)
      .Field("panelMain", &MainMenuSceneScript::panelMain)
      .Field("panelTop", &MainMenuSceneScript::panelTop)
      .Field("panelSettings", &MainMenuSceneScript::panelSettings)
      .Field("panelGarage", &MainMenuSceneScript::panelGarage)
      .Field("panelMoney", &MainMenuSceneScript::panelMoney)
      .Field("titleText", &MainMenuSceneScript::titleText)
      .Field("btnContinue", &MainMenuSceneScript::btnContinue)
      .Field("btnSettings", &MainMenuSceneScript::btnSettings)
      .Field("btnBack", &MainMenuSceneScript::btnBack)
      .Field("btnShare", &MainMenuSceneScript::btnShare)
      .Field("btnDailyRewards", &MainMenuSceneScript::btnDailyRewards)
      .Field("btnX", &MainMenuSceneScript::btnX)
      .Field("shareLinkAndroid", &MainMenuSceneScript::shareLinkAndroid)
      .Field("shareLinkOther", &MainMenuSceneScript::shareLinkOther)
      .Op("ShowMainPanel", &MainMenuSceneScript::ShowMainPanel)
      .Op("BtnContinue", &MainMenuSceneScript::BtnContinue)
      .Op("BtnSettings", &MainMenuSceneScript::BtnSettings)
      .Op("BtnBack", &MainMenuSceneScript::BtnBack)
      .Op("BtnShare", &MainMenuSceneScript::BtnShare)
      .Op("BtnDailyRewards", &MainMenuSceneScript::BtnDailyRewards);
}

}  // namespace game
