#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
class Button;
class Slider;
class Text;
}  // namespace fc

namespace game {

// The in-mission screen of a world scene: the intro and the way into the mission through the upgrade
// shop, the running HUD with its meters, the pause and map screens with the pause model they share,
// the result panels, the full-screen fade, the control sets of the four play modes and the hint bubble.
// Other subsystems drive it through myGuiManager.
class MyGUIManager final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MyGUIManager>& r);

  // The HUD of the running world scene; none once its scene is gone.
  static fc::Ref<MyGUIManager> myGuiManager;

  // The time scale of the pause: small but not 0, so that game-time waits still end eventually.
  static constexpr float kPauseTimeScale = 0.0001f;
  // The world a HUD outside any named scene reloads.
  static constexpr const char* kVillageScene = "W0";
  // Text ids of the readouts filled in code: the word before the mission number, and the speed
  // ({0} is the speed in km/h).
  static constexpr int kMissionWord = 150;
  static constexpr int kSpeedText = 57;

  fc::Ref<fc::Button> btnStart;
  fc::Ref<fc::Button> btnStoreContinue;
  fc::Ref<fc::Button> btnCamera;
  fc::Ref<fc::Button> btnPause;
  fc::Ref<fc::Button> btnPExit;
  fc::Ref<fc::Button> btnPRestart;
  fc::Ref<fc::Button> btnPResume;
  fc::Ref<fc::Button> btnMDGarage;
  fc::Ref<fc::Button> btnMDRestart;
  fc::Ref<fc::Button> btnMDContinue;
  fc::Ref<fc::Button> btnMFGarage;
  fc::Ref<fc::Button> btnMFRestart;
  fc::Ref<fc::Button> btnMFAds;
  fc::Ref<fc::Button> btnMap;
  fc::Ref<fc::Button> btnMapX;
  fc::Ref<fc::Button> btnLight;
  fc::Ref<fc::Button> btnSiren;
  fc::Ref<fc::Button> btnShare;
  fc::Ref<fc::Button> btnExit;

  fc::Ref<fc::GameObject> panelMain;
  fc::Ref<fc::GameObject> panelStart;
  fc::Ref<fc::GameObject> panelStore;
  fc::Ref<fc::GameObject> panelPause;
  fc::Ref<fc::GameObject> panelBg;
  fc::Ref<fc::GameObject> panelFade;
  fc::Ref<fc::GameObject> panelMissionF;
  fc::Ref<fc::GameObject> panelMissionDone;
  fc::Ref<fc::GameObject> panelGameDone;
  fc::Ref<fc::GameObject> panelMap;
  fc::Ref<fc::GameObject> panelMiniMap;
  fc::Ref<fc::GameObject> panelBubble;
  fc::Ref<fc::GameObject> touchPadHelicopter;

  // The speed readout; its parent is the speed box that SetSpeed(bool) switches.
  fc::Ref<fc::Text> textSpeed;
  fc::Ref<fc::Text> textTime;
  fc::Ref<fc::Text> textWater;
  fc::Ref<fc::Text> textFire;
  fc::Ref<fc::Text> labelLevel;
  fc::Ref<fc::Text> labelBubble;

  // Each slider's range is 0 to 1: the code writes shares.
  fc::Ref<fc::Slider> sliderTime;
  fc::Ref<fc::Slider> sliderWater;
  fc::Ref<fc::Slider> sliderFire;

  std::vector<fc::Ref<fc::GameObject>> carControllerList;
  std::vector<fc::Ref<fc::GameObject>> helicopterControllerList;
  std::vector<fc::Ref<fc::GameObject>> fpsControllerList;
  std::vector<fc::Ref<fc::GameObject>> gunControllerList;
  std::vector<fc::Ref<fc::GameObject>> ladderControllerList;
  // The star images of the mission-done panel, first star first.
  std::vector<fc::Ref<fc::GameObject>> mdStarsList;
  // Localization ids of the hints.
  std::vector<int> bubbleTextIdList;

  // Store pages that the share button passes to the share sheet: one for Android, one for the rest.
  std::string shareLinkAndroid = "https://play.google.com/store/apps/details?id=com.firecrew.game";
  std::string shareLinkOther = "https://apps.apple.com/app/fire-crew/id0000000000";

  void OnCreate();
  void OnFirstFrame();
  void OnDestroy();

  // Countdown: t seconds left of a mission of a seconds.
  void SetTimer(int t, int a);
  void SetSpeed(int a);
  void SetSpeed(bool a);
  // Water: a shots left of a tank of c.
  void SetWater(int a, int c);
  void SetFire(int a, int c);
  void SetFireHp(int a, int c);
  // Shows the fade panel and hides it again after a seconds of game time.
  void ShowFade(float a);
  void SetFMission();
  void SetDoneMission(int a);
  void ShowGameDone();

  static void PauseGame(bool a);
  static void MuteAudio(bool a);

  void ShowCarController();
  void ShowWaterGunController();
  void ShowLadderController();
  void ShowFpsController();
  void ShowBubble();

  // The countdown's text: minutes with as many digits as needed, seconds always two ("1:05", "10:00").
  static std::string FormatTime(int seconds);
  // A slider's share, for callers that set a meter directly (the mission start fills the fire meter).
  static void SetSliderValue(const fc::Ref<fc::Slider>& slider, float value);

 private:
  void BtnInit();
  void SetStart();
  void OnStoreContinue();
  void Skip();
  void StarSequence(int stars);
  void Share();
  // The world scene this HUD runs in, which restart, continue and the skip load again.
  std::string WorldScene() const;
  bool speedShown() const;
  int mutedCount() const { return static_cast<int>(aus.size()); }

  // The sources muted by the last MuteAudio(true).
  static std::vector<fc::Ref<fc::AudioSource>> aus;
  // Counts pause changes, so that a resume wins over a time-scale drop still pending from a pause.
  static int pauseCount;
  fc::Ref<fc::AudioSource> helicopterSource;
  fc::Ref<fc::AudioSource> newsSource;
  fc::Ref<fc::GameObject> fireSound;
};

}  // namespace game
