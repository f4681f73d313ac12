/*
 * Runs the settings panel on a working copy of the saved settings. LoadSettings fills the copy,
 * the Step methods change it and SetSettings draws it, while SaveSettings alone writes it back. A
 * step therefore shows at once in the panel but takes effect only on saving. Enabling the panel
 * loads the copy again, which drops steps that were not saved. A new game and a saved change of
 * language both end by loading the menu scene.
 */
#include "game/menus/settings_script.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_listener.hpp"
#include "engine/engine.hpp"
#include "engine/input/device_tilt.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/hud/text_size_scale.hpp"
#include "game/menus/auto_graphics.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/main_music_script.hpp"
#include "game/menus/menu_wiring.hpp"
#include "game/vehicles/steering_wheel.hpp"

namespace game {

namespace {

constexpr const char* kMenuScene = "MainMenuScene";

}  // namespace

void SettingsScript::OnEnable() {
  // The buttons are hooked up on the first enabling only, so opening the panel again does not add
  // their handlers a second time.
  if (!wired_) {
    wired_ = true;
    Wire();
  }
  menu::SetActive(panelControls, false);
  // Loading must come before showing, as SetSettings reads nothing but the held values.
  LoadSettings();
  SetSettings();
}

void SettingsScript::Wire() {
  // Ties a button to a Step method and a direction. The inner lambda copies both, because these
  // parameters are gone by the time of a click.
  auto step = [this](const fc::Ref<fc::Button>& button, void (SettingsScript::*change)(int), int by) {
    menu::OnClick(button, [this, change, by] { (this->*change)(by); });
  };
  step(btnLL, &SettingsScript::StepLanguage, -1);
  step(btnLR, &SettingsScript::StepLanguage, +1);
  step(btnCarSensL, &SettingsScript::StepCarSens, -1);
  step(btnCarSensR, &SettingsScript::StepCarSens, +1);
  step(btnFPSSensL, &SettingsScript::StepFPSSens, -1);
  step(btnFPSSensR, &SettingsScript::StepFPSSens, +1);
  step(btnML, &SettingsScript::StepMusic, -1);
  step(btnMR, &SettingsScript::StepMusic, +1);
  step(btnVolL, &SettingsScript::StepVolume, -1);
  step(btnVolR, &SettingsScript::StepVolume, +1);
  step(btnShL, &SettingsScript::StepShadows, -1);
  step(btnShR, &SettingsScript::StepShadows, +1);
  step(btnFlashL, &SettingsScript::StepFlash, -1);
  step(btnFlashR, &SettingsScript::StepFlash, +1);
  step(btnColorBlindL, &SettingsScript::StepColorBlind, -1);
  step(btnColorBlindR, &SettingsScript::StepColorBlind, +1);
  step(btnSteerL, &SettingsScript::StepSteering, -1);
  step(btnSteerR, &SettingsScript::StepSteering, +1);
  step(btnAutoGasL, &SettingsScript::StepAutoGas, -1);
  step(btnAutoGasR, &SettingsScript::StepAutoGas, +1);
  step(btnLeftHandedL, &SettingsScript::StepLeftHanded, -1);
  step(btnLeftHandedR, &SettingsScript::StepLeftHanded, +1);
  step(btnTextSizeL, &SettingsScript::StepTextSize, -1);
  step(btnTextSizeR, &SettingsScript::StepTextSize, +1);
  // Erasing a player's progress is one tap too easy to do by mistake, so the button asks first.
  menu::OnClick(btnNewGame, [this] {
    // A menu without the question panel starts the new game straight away.
    if (panelNewGame)
      menu::Show(panelNewGame);
    else
      NewGame();
  });
  // The question is not hidden here, since NewGame loads the menu scene anew.
  menu::OnClick(btnNewGameYes, [this] { NewGame(); });
  menu::OnClick(btnNewGameNo, [this] { menu::Hide(panelNewGame); });
  menu::OnClick(btnControls, [this] { menu::Show(panelControls); });
}

// Brings the saved values into the form the Step methods and SetSettings expect: switches become
// exactly 0 or 1, and volume and text size are held within their ranges. The other values are
// taken as they were stored.
void SettingsScript::LoadSettings() {
  cLanguage = GameLocalization::LoadCGL();
  cCarSens = MyGameSaver::CCarSens();
  cFPSSens = MyGameSaver::CFPSSens();
  cSh = MyGameSaver::CShadows();
  cMusic = MyGameSaver::CMusic();
  // The volume is saved as a fraction and held in tenths. Rounding keeps a float that lies just
  // under a step, such as 6.9999, at 7 where a plain cast would give 6.
  cVolume = std::clamp(static_cast<int>(std::lround(MyGameSaver::AudioVolume() * 10.0f)), 0, 10);
  // Any nonzero value counts as on, and becomes 1 because the switch is later turned over with 1 -
  // value.
  cFlash = MyGameSaver::CReduceFlashing() != 0 ? 1 : 0;
  cColorBlind = MyGameSaver::CColorBlind() != 0 ? 1 : 0;
  cSteering = static_cast<int>(CurrentSteeringPreset());
  cAutoGas = MyGameSaver::CAutoGas() != 0 ? 1 : 0;
  cLeftHanded = MyGameSaver::CLeftHanded() != 0 ? 1 : 0;
  cTextSize = std::clamp(MyGameSaver::CTextSize(), 0, TextSizeScale::kSizes - 1);
  // Loading also applies the saved graphics level, so it is more than a read.
  AutoGraphics::SetGraphics(cSh);
}

// Redraws the whole panel, whichever value changed. All indicators go off before the current one
// goes on, so an index outside its list leaves none lit.
void SettingsScript::SetSettings() {
  for (auto& indicator : cLanguageList) menu::SetActive(indicator, false);
  if (cLanguage >= 0 && cLanguage < static_cast<int>(cLanguageList.size()))
    menu::SetActive(cLanguageList[static_cast<size_t>(cLanguage)], true);
  for (auto& indicator : cShadowsList) menu::SetActive(indicator, false);
  menu::SetText(carSensText, std::to_string(cCarSens));
  menu::SetText(fpsSensText, std::to_string(cFPSSens));
  menu::SetText(musicText, std::to_string(cMusic * 10) + "%");
  menu::SetText(volumeText, std::to_string(cVolume * 10) + "%");
  // The on and off words are looked up in the language now in use, not in the one being chosen,
  // which applies after saving.
  menu::SetText(flashText, GameLocalization::GetCL(cFlash ? onText : offText));
  menu::SetText(colorBlindText, GameLocalization::GetCL(cColorBlind ? onText : offText));
  menu::SetText(autoGasText, GameLocalization::GetCL(cAutoGas ? onText : offText));
  menu::SetText(leftHandedText, GameLocalization::GetCL(cLeftHanded ? onText : offText));
  // With no name for this size the label keeps the text it had; the steering label below does the
  // same.
  if (cTextSize >= 0 && cTextSize < static_cast<int>(textSizeIds.size()))
    menu::SetText(textSizeText, GameLocalization::GetCL(textSizeIds[static_cast<size_t>(cTextSize)]));
  if (cSteering >= 0 && cSteering < static_cast<int>(steerTextIds.size()))
    menu::SetText(steerText, GameLocalization::GetCL(steerTextIds[static_cast<size_t>(cSteering)]));
  // Levels run from -1 to 1 and the list from 0, so level -1 lights entry 0 and level 1 lights
  // entry 2.
  const int shown = cSh + 1;
  if (shown >= 0 && shown < static_cast<int>(cShadowsList.size()))
    menu::SetActive(cShadowsList[static_cast<size_t>(shown)], true);
}

void SettingsScript::SaveSettings() {
  MyGameSaver::SetCMusic(cMusic);
  MyGameSaver::SetAudioVolume(static_cast<float>(cVolume) / 10.0f);
  // The listener's volume is set directly as well, so the new loudness is heard without a reload.
  fc::AudioListener::volume = static_cast<float>(cVolume) / 10.0f;
  MyGameSaver::SetCCarSens(cCarSens);
  MyGameSaver::SetCFPSSens(cFPSSens);
  MyGameSaver::SetCShadows(cSh);
  MyGameSaver::SetCReduceFlashing(cFlash);
  MyGameSaver::SetCColorBlind(cColorBlind);
  MyGameSaver::SetCSteering(cSteering);
  MyGameSaver::SetCAutoGas(cAutoGas);
  MyGameSaver::SetCLeftHanded(cLeftHanded);
  MyGameSaver::SetCTextSize(cTextSize);
  // Comes after the volumes are stored, so the music can pick up the new values; a scene without
  // this object skips it.
  if (auto* music = fc::Engine::Current()->FindObjectOfType<MainMusicScript>()) music->RefreshVolume();
  AutoGraphics::SetGraphics(cSh);
  // Compared with the saved language, so stepping away and back to it does not reload the menu.
  if (GameLocalization::LoadCGL() != cLanguage) {
    MyGameSaver::SetCLanguage(cLanguage);
    // The current column must change before the menu loads, since GetCL reads its texts from it.
    GameLocalization::cgl = cLanguage;
    GameLocalization::SavedCGL(cLanguage);
    MyLevelLoader::LoadLevel(kMenuScene);
  }
}

// Reading the saved settings first discards unsaved steps, so the panel shows what was stored just
// before the progress was erased.
void SettingsScript::NewGame() {
  LoadSettings();
  MyGameSaver::NewGame();
  SetSettings();
  MyLevelLoader::LoadLevel(kMenuScene);
}

void SettingsScript::StepLanguage(int step) {
  // At least 1, so an empty list gives language 0 instead of a division by zero.
  const int count = std::max(static_cast<int>(cLanguageList.size()), 1);
  // The remainder of a negative number is negative in C++, so count is added and the remainder
  // taken again: with six languages, a step of -1 from 0 gives -1, then 5.
  cLanguage = ((cLanguage + step) % count + count) % count;
  SetSettings();
}

void SettingsScript::StepCarSens(int step) {
  // Stops at the ends: a step up from 10 stays at 10. The lowest value is 1, so sensitivity cannot
  // be stepped down to nothing.
  cCarSens = std::clamp(cCarSens + step, 1, 10);
  SetSettings();
}

void SettingsScript::StepFPSSens(int step) {
  cFPSSens = std::clamp(cFPSSens + step, 1, 10);
  SetSettings();
}

void SettingsScript::StepMusic(int step) {
  // Held in tenths and shown as a percentage, so 7 reads as 70%; unlike sensitivity it may reach
  // 0.
  cMusic = std::clamp(cMusic + step, 0, 10);
  SetSettings();
}

void SettingsScript::StepVolume(int step) {
  cVolume = std::clamp(cVolume + step, 0, 10);
  SetSettings();
}

void SettingsScript::StepShadows(int step) {
  // The same three levels that SetSettings maps to the indicators.
  cSh = std::clamp(cSh + step, -1, 1);
  SetSettings();
}

void SettingsScript::StepFlash(int /*step*/) {
  // Both buttons do the same, so the direction is ignored. This relies on the value being 0 or 1,
  // as LoadSettings leaves it.
  cFlash = 1 - cFlash;
  SetSettings();
}

void SettingsScript::StepColorBlind(int /*step*/) {
  cColorBlind = 1 - cColorBlind;
  SetSettings();
}

void SettingsScript::StepSteering(int step) {
  constexpr int kPresets = 3;
  // Steps at least once, and once more in the same direction if that lands on tilt without a
  // sensor. Only one preset can be refused, so the loop ends.
  do {
    // Adding kPresets keeps the sum from going negative: a step of -1 from 0 gives 2.
    cSteering = (cSteering + step + kPresets) % kPresets;
  } while (cSteering == static_cast<int>(SteeringPreset::Tilt) && !fc::DeviceTilt::available);
  SetSettings();
}

void SettingsScript::StepAutoGas(int /*step*/) {
  cAutoGas = 1 - cAutoGas;
  SetSettings();
}

void SettingsScript::StepLeftHanded(int /*step*/) {
  cLeftHanded = 1 - cLeftHanded;
  SetSettings();
}

void SettingsScript::StepTextSize(int step) {
  // Wraps like the language does, so a step up from the largest size returns to the smallest.
  cTextSize = ((cTextSize + step) % TextSizeScale::kSizes + TextSizeScale::kSizes) % TextSizeScale::kSizes;
  SetSettings();
}

void SettingsScript::Reflect(fc::Reflector<SettingsScript>& r) {
  using S = SettingsScript;
  // The names are strings apart from the members, so renaming a member leaves its outside name as
  // it was. The held values are exposed along with the widgets, but wired_ is not.
  r.Field("cLanguageList", &S::cLanguageList)
      .Field("cShadowsList", &S::cShadowsList)
      .Field("btnLL", &S::btnLL)
      .Field("btnLR", &S::btnLR)
      .Field("btnCarSensL", &S::btnCarSensL)
      .Field("btnCarSensR", &S::btnCarSensR)
      .Field("btnFPSSensL", &S::btnFPSSensL)
      .Field("btnFPSSensR", &S::btnFPSSensR)
      .Field("btnML", &S::btnML)
      .Field("btnMR", &S::btnMR)
      .Field("btnShL", &S::btnShL)
      .Field("btnShR", &S::btnShR)
      .Field("btnNewGame", &S::btnNewGame)
      .Field("carSensText", &S::carSensText)
      .Field("fpsSensText", &S::fpsSensText)
      .Field("musicText", &S::musicText)
      .Field("btnVolL", &S::btnVolL)
      .Field("btnVolR", &S::btnVolR)
      .Field("volumeText", &S::volumeText)
      .Field("panelNewGame", &S::panelNewGame)
      .Field("btnNewGameYes", &S::btnNewGameYes)
      .Field("btnNewGameNo", &S::btnNewGameNo)
      .Field("btnFlashL", &S::btnFlashL)
      .Field("btnFlashR", &S::btnFlashR)
      .Field("btnColorBlindL", &S::btnColorBlindL)
      .Field("btnColorBlindR", &S::btnColorBlindR)
      .Field("flashText", &S::flashText)
      .Field("colorBlindText", &S::colorBlindText)
      .Field("onText", &S::onText)
      .Field("offText", &S::offText)
      .Field("btnSteerL", &S::btnSteerL)
      .Field("btnSteerR", &S::btnSteerR)
      .Field("btnAutoGasL", &S::btnAutoGasL)
      .Field("btnAutoGasR", &S::btnAutoGasR)
      .Field("steerText", &S::steerText)
      .Field("autoGasText", &S::autoGasText)
      .Field("steerTextIds", &S::steerTextIds)
      .Field("btnLeftHandedL", &S::btnLeftHandedL)
      .Field("btnLeftHandedR", &S::btnLeftHandedR)
      .Field("leftHandedText", &S::leftHandedText)
      .Field("cLeftHanded", &S::cLeftHanded)
      .Field("btnTextSizeL", &S::btnTextSizeL)
      .Field("btnTextSizeR", &S::btnTextSizeR)
      .Field("textSizeText", &S::textSizeText)
      .Field("textSizeIds", &S::textSizeIds)
      .Field("cTextSize", &S::cTextSize)
      .Field("cSteering", &S::cSteering)
      .Field("cAutoGas", &S::cAutoGas)
      .Field("cFlash", &S::cFlash)
      .Field("cColorBlind", &S::cColorBlind)
      .Field("panelControls", &S::panelControls)
      .Field("btnControls", &S::btnControls)
      .Field("cLanguage", &S::cLanguage)
      .Field("cCarSens", &S::cCarSens)
      .Field("cFPSSens", &S::cFPSSens)
      .Field("cMusic", &S::cMusic)
      .Field("cVolume", &S::cVolume)
      .Field("cSh", &S::cSh)
      .Op("SaveSettings", &S::SaveSettings)
      .Op("LoadSettings", &S::LoadSettings)
      .Op("SetSettings", &S::SetSettings)
      .Op("NewGame", &S::NewGame);
}

}  // namespace game
