#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class DailyRewards;
class GameObject;
class Text;
struct DailyReward;
}  // namespace fc

namespace game {

class GarageScene;

// The menu scene's panel switcher: the main panel with the menu buttons, the garage with its top bar and
// money bar, the settings, and the daily-rewards calendar. Its object also carries the garage.
class MainMenuSceneScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MainMenuSceneScript>& r);

  // The instance of the running menu scene; none once its scene is gone.
  static fc::Ref<MainMenuSceneScript> mainMenuSceneScript;
  // When set, the next start of the menu opens the garage at once; lives for the process.
  static bool showGarageUI;

  // Localization ids of the two titles and of the claim popup's format ({0} is the amount).
  static constexpr int kSettingsTitle = 7;
  static constexpr int kGarageTitle = 27;
  static constexpr int kRewardFormat = 119;
  // A calendar day's caption ({0} is the day's number).
  static constexpr int kDayCaption = 100;

  fc::Ref<fc::GameObject> panelMain;
  fc::Ref<fc::GameObject> panelTop;
  fc::Ref<fc::GameObject> panelSettings;
  fc::Ref<fc::GameObject> panelGarage;
  fc::Ref<fc::GameObject> panelMoney;
  fc::Ref<fc::Text> titleText;
  fc::Ref<fc::Button> btnContinue;
  fc::Ref<fc::Button> btnSettings;
  fc::Ref<fc::Button> btnBack;
  fc::Ref<fc::Button> btnShare;
  fc::Ref<fc::Button> btnDailyRewards;
  fc::Ref<fc::Button> btnX;
  // The store pages the share sheet offers: one for Android, one for every other platform.
  std::string shareLinkAndroid = "https://play.google.com/store/apps/details?id=com.firecrew.game";
  std::string shareLinkOther = "https://apps.apple.com/app/fire-crew/id0000000000";

  void OnCreate();
  void OnFirstFrame();

  // The calendar asks for the main panel: false hides it at once; true shows it with a transition,
  // unless the garage is open or about to open.
  void ShowMainPanel(bool show);

  void BtnContinue();
  void BtnSettings();
  void BtnBack();
  void BtnShare();
  void BtnDailyRewards();

  // What a claimed daily reward gives: the popup shows it, and stars, the next fire engine or the
  // helicopter are credited by its unit name.
  static void ClaimReward(fc::DailyRewards& calendar, const fc::DailyReward& reward);
  // Connects the engine's calendar to the menu; called once when the game's types are registered.
  static void ConnectDailyRewards();

 private:
  GarageScene* garage() const;
  void SetTitle(int id);
  void OpenGarage(bool transitions);
};

}  // namespace game
