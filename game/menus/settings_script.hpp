#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class GameObject;
class Text;
}  // namespace fc

namespace game {

// The settings panel of the menu: language, steering and look sensitivity, the volume of every sound
// and of the music, and the graphics level (shown as shadow quality), each stepped by a pair of buttons and
// held in the panel until the menu's back button saves them; and the new game, which asks first.
class SettingsScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<SettingsScript>& r);

  // One indicator per language column, only the current one shown.
  std::vector<fc::Ref<fc::GameObject>> cLanguageList;
  // Indicators for the graphics levels -1, 0 and 1.
  std::vector<fc::Ref<fc::GameObject>> cShadowsList;
  fc::Ref<fc::Button> btnLL, btnLR;
  fc::Ref<fc::Button> btnCarSensL, btnCarSensR;
  fc::Ref<fc::Button> btnFPSSensL, btnFPSSensR;
  fc::Ref<fc::Button> btnML, btnMR;
  fc::Ref<fc::Button> btnShL, btnShR;
  fc::Ref<fc::Button> btnNewGame;
  fc::Ref<fc::Text> carSensText, fpsSensText, musicText;
  // The volume over every sound (the listener's), in tenths, shown in percent like the music.
  fc::Ref<fc::Button> btnVolL, btnVolR;
  fc::Ref<fc::Text> volumeText;
  // Accessibility: reduce flashing and the color-blind palette, each off or on, shown as `onText` or
  // `offText` (localization ids).
  fc::Ref<fc::Button> btnFlashL, btnFlashR, btnColorBlindL, btnColorBlindR;
  fc::Ref<fc::Text> flashText, colorBlindText;
  int onText = 0;
  int offText = 0;
  // The steering preset (buttons, wheel, tilt: `steerTextIds` names each) and auto-accelerate, off or on.
  fc::Ref<fc::Button> btnSteerL, btnSteerR, btnAutoGasL, btnAutoGasR;
  fc::Ref<fc::Text> steerText, autoGasText;
  std::vector<int> steerTextIds;
  // Left-handed controls, off or on.
  fc::Ref<fc::Button> btnLeftHandedL, btnLeftHandedR;
  fc::Ref<fc::Text> leftHandedText;
  // Size of subtitles and hints, with the names of the sizes.
  fc::Ref<fc::Button> btnTextSizeL, btnTextSizeR;
  fc::Ref<fc::Text> textSizeText;
  std::vector<int> textSizeIds;
  // The question before a new game erases the progress, with its two answers.
  fc::Ref<fc::GameObject> panelNewGame;
  fc::Ref<fc::Button> btnNewGameYes, btnNewGameNo;
  // The page of keys and gamepad buttons (ControlsScript), opened from the panel; it opens closed.
  fc::Ref<fc::GameObject> panelControls;
  fc::Ref<fc::Button> btnControls;

  void OnEnable();

  // Stores the values, applies the volumes and the graphics level, and reloads the menu when the
  // language changed.
  void SaveSettings();
  void LoadSettings();
  // Shows the values held in the panel.
  void SetSettings();
  // Erases the progress (keeping the language, the controls and difficulty options and both
  // volumes) and reloads the menu. The new-game button asks first; this is the answer yes.
  void NewGame();

  // Steps of the buttons; each clamps (the language wraps) and shows the result.
  void StepLanguage(int step);
  void StepCarSens(int step);
  void StepFPSSens(int step);
  void StepMusic(int step);
  void StepVolume(int step);
  void StepShadows(int step);
  // Either button of a switch turns it over.
  void StepFlash(int step);
  void StepColorBlind(int step);
  // The presets in turn, leaving out tilt on a device without an accelerometer.
  void StepSteering(int step);
  void StepAutoGas(int step);
  void StepLeftHanded(int step);
  void StepTextSize(int step);

 private:
  void Wire();

  int cLanguage = 0;
  int cCarSens = 5;
  int cFPSSens = 5;
  int cMusic = 10;
  int cVolume = 10;
  int cSh = 1;
  int cFlash = 0;
  int cColorBlind = 0;
  int cSteering = 0;
  int cAutoGas = 0;
  int cLeftHanded = 0;
  int cTextSize = 0;
  bool wired_ = false;
};

}  // namespace game
