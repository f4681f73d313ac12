#pragma once

#include <string>

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// Everything the game remembers between runs, over the engine's preference store. This is the only place
// that spells the store's keys; each property reads one key with its default and writes it at once.
// Getters carry the saved value's name (PlayerMoney()), setters the same name after Set.
class MyGameSaver {
 public:
  static void Reflect(fc::Reflector<MyGameSaver>& r);

  // The star balance, the game's only currency.
  static int PlayerMoney();
  static void SetPlayerMoney(int value);
  // The selected vehicle: 0 to 4 are fire engines, 5 the helicopter.
  static int PlayerCCar();
  static void SetPlayerCCar(int value);
  // The current mission, 0-based; may run past the end of a world's list (the bootstrap clamps it).
  static int CMission();
  static void SetCMission(int value);
  // The highest mission index reached through mission ends.
  static int ALevel();
  static void SetALevel(int value);
  // Graphics level: -1 low, 0 medium, 1 high.
  static int CShadows();
  static void SetCShadows(int value);
  static int CCarSens();
  static void SetCCarSens(int value);
  static int CFPSSens();
  static void SetCFPSSens(int value);
  // Music volume in tenths, 0 to 10.
  static int CMusic();
  static void SetCMusic(int value);
  // The listener volume over every sound, music included, 0 to 1 ("AudioVolume", a float).
  static float AudioVolume();
  static void SetAudioVolume(float value);
  static int CControls();
  static void SetCControls(int value);
  static int CDifficulty();
  static void SetCDifficulty(int value);
  // How the truck steers: 0 the on-screen buttons, 1 a wheel dragged round, 2 tilting the device (taken
  // as the buttons where it has no accelerometer). Auto-accelerate, 0 off or 1 on, holds the gas pedal
  // until the brake is touched.
  static int CSteering();
  static void SetCSteering(int value);
  static int CAutoGas();
  static void SetCAutoGas(int value);
  // Left-handed controls, 0 off or 1 on: every on-screen control on the other side of the screen.
  static int CLeftHanded();
  static void SetCLeftHanded(int value);
  // Size of the subtitles and hints: 0 normal, 1 large, 2 largest (TextSizeScale).
  static int CTextSize();
  static void SetCTextSize(int value);
  // Accessibility, 0 off or 1 on: the light bars and blinkers swap slowly instead of flashing; markers,
  // map icons and meters take a palette that reads under color-vision deficiencies.
  static int CReduceFlashing();
  static void SetCReduceFlashing(int value);
  static int CColorBlind();
  static void SetCColorBlind(int value);
  // True once the first-run frame-rate measurement has chosen the graphics level.
  static bool autoGraphics();
  static void SetAutoGraphics(bool value);
  // The second copy of the chosen language. Reading goes through GetLocalization; writing also switches
  // the column that the localization shows.
  static int CLanguage();
  static void SetCLanguage(int value);

  // Best result of mission a: -1 never reached, 0 reached or skipped, 1 to 3 stars.
  static int GetMissionStars(int a);
  static void SetMissionStars(int a, int stars);
  // Vehicle 0 is always owned; ownership is never taken back.
  static bool GetPlayerCars(int a);
  static void SetPlayerCars(int a);

  // The stored language, or on first use one derived from the system language (and then stored).
  static int GetLocalization();
  // Erases all progress and settings but the language, the controls and difficulty options and the
  // music volume.
  static void NewGame();

  // Keeps a copy of every saved value beside the store, to restore from if the store is ever damaged.
  // Called when progress is whole: at a mission's end.
  static void BackUp();

  // Composed keys: the prefix followed by the plain decimal number ("mission7", "pcars_3").
  static std::string MissionKey(int a);
  static std::string PlayerCarsKey(int a);
};

}  // namespace game
