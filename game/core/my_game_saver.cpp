#include "game/core/my_game_saver.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/menus/game_localization.hpp"

namespace game {

namespace {

fc::PreferenceStore& Prefs() {
  return fc::Engine::Current()->prefs();
}

int Read(const char* key, int fallback) {
  return Prefs().GetInt(key, fallback);
}

// A failed write has been logged by the store; the game carries on with the value it meant to keep.
void Write(const std::string& key, int value) {
  (void)Prefs().SetInt(key, value);
}

}  // namespace

int MyGameSaver::PlayerMoney() {
  return Read("playerMoney", 0);
}
void MyGameSaver::SetPlayerMoney(int value) {
  Write("playerMoney", value);
}
int MyGameSaver::PlayerCCar() {
  return Read("playerCCar", 0);
}
void MyGameSaver::SetPlayerCCar(int value) {
  Write("playerCCar", value);
}
int MyGameSaver::CMission() {
  return Read("cMission", 0);
}
void MyGameSaver::SetCMission(int value) {
  Write("cMission", value);
}
int MyGameSaver::ALevel() {
  return Read("ALevel", 0);
}
void MyGameSaver::SetALevel(int value) {
  Write("ALevel", value);
}
int MyGameSaver::CShadows() {
  return Read("cShadows", 1);
}
void MyGameSaver::SetCShadows(int value) {
  Write("cShadows", value);
}
int MyGameSaver::CCarSens() {
  return Read("cCarSens", 5);
}
void MyGameSaver::SetCCarSens(int value) {
  Write("cCarSens", value);
}
int MyGameSaver::CFPSSens() {
  return Read("cFPSSens", 5);
}
void MyGameSaver::SetCFPSSens(int value) {
  Write("cFPSSens", value);
}
int MyGameSaver::CMusic() {
  return Read("cMusic", 10);
}
void MyGameSaver::SetCMusic(int value) {
  Write("cMusic", value);
}
float MyGameSaver::AudioVolume() {
  return Prefs().GetFloat("AudioVolume", 1.0f);
}
void MyGameSaver::SetAudioVolume(float value) {
  (void)Prefs().SetFloat("AudioVolume", value);
}
int MyGameSaver::CControls() {
  return Read("cControls", 0);
}
void MyGameSaver::SetCControls(int value) {
  Write("cControls", value);
}
int MyGameSaver::CDifficulty() {
  return Read("cDifficulty", 1);
}
void MyGameSaver::SetCDifficulty(int value) {
  Write("cDifficulty", value);
}
int MyGameSaver::CSteering() {
  return Read("cSteering", 0);
}
void MyGameSaver::SetCSteering(int value) {
  Write("cSteering", value);
}
int MyGameSaver::CAutoGas() {
  return Read("cAutoGas", 0);
}
void MyGameSaver::SetCAutoGas(int value) {
  Write("cAutoGas", value);
}
int MyGameSaver::CLeftHanded() {
  return Read("cLeftHanded", 0);
}
void MyGameSaver::SetCLeftHanded(int value) {
  Write("cLeftHanded", value);
}
int MyGameSaver::CTextSize() {
  return Read("cTextSize", 0);
}
void MyGameSaver::SetCTextSize(int value) {
  Write("cTextSize", value);
}
int MyGameSaver::CReduceFlashing() {
  return Read("cReduceFlashing", 0);
}
void MyGameSaver::SetCReduceFlashing(int value) {
  Write("cReduceFlashing", value);
}
int MyGameSaver::CColorBlind() {
  return Read("cColorBlind", 0);
}
void MyGameSaver::SetCColorBlind(int value) {
  Write("cColorBlind", value);
}
bool MyGameSaver::autoGraphics() {
  return Read("autoGraphics", 0) == 1;
}
void MyGameSaver::SetAutoGraphics(bool value) {
  Write("autoGraphics", value ? 1 : 0);
}

int MyGameSaver::CLanguage() {
  return GetLocalization();
}
void MyGameSaver::SetCLanguage(int value) {
  Write("cLanguage", value);
  GameLocalization::cgl = value;
}

std::string MyGameSaver::MissionKey(int a) {
  return "mission" + std::to_string(a);
}
std::string MyGameSaver::PlayerCarsKey(int a) {
  return "pcars_" + std::to_string(a);
}

int MyGameSaver::GetMissionStars(int a) {
  return Prefs().GetInt(MissionKey(a), -1);
}
void MyGameSaver::SetMissionStars(int a, int stars) {
  Write(MissionKey(a), stars);
}

bool MyGameSaver::GetPlayerCars(int a) {
  return a == 0 || Prefs().GetInt(PlayerCarsKey(a), 0) == 1;
}
void MyGameSaver::SetPlayerCars(int a) {
  Write(PlayerCarsKey(a), 1);
}

int MyGameSaver::GetLocalization() {
  int stored = Read("cLanguage", -1);
  if (stored != -1) return stored;
  // A coarser rule than the localization's own: it only tells the Cyrillic readers and English apart
  // from everyone else.
  const std::string& system = fc::Engine::Current()->application().systemLanguage;
  int language = 2;
  if (system == "Russian" || system == "Ukrainian")
    language = 1;
  else if (system == "English")
    language = 0;
  SetCLanguage(language);
  return language;
}

void MyGameSaver::NewGame() {
  // The language that survives is the column the player is looking at, not GetLocalization's guess:
  // when "cLanguage" was never stored, that guess would both differ from the shown column (German gives
  // 2, Chinese, while the localization shows English) and switch the running game to it. Both language
  // keys are written back, so the localization (which reads "CGL") and "cLanguage" agree afterwards.
  int language = GameLocalization::CurrentColumn();
  int controls = CControls();
  int difficulty = CDifficulty();
  int music = CMusic();
  // The volume is the player's ears, not their progress: a new game at full volume would startle them.
  const bool volumeSet = Prefs().HasKey("AudioVolume");
  float volume = AudioVolume();

  (void)Prefs().DeleteAll();

  GameLocalization::SavedCGL(language);
  SetCLanguage(language);
  SetCControls(controls);
  SetCDifficulty(difficulty);
  SetCMusic(music);
  if (volumeSet) SetAudioVolume(volume);
}

void MyGameSaver::BackUp() {
  // A failure has been logged by the store; the previous backup stays in place.
  (void)Prefs().BackUp();
}

void MyGameSaver::Reflect(fc::Reflector<MyGameSaver>& r) {
  r.StaticProperty("PlayerMoney", &PlayerMoney, &SetPlayerMoney)
      .StaticProperty("PlayerCCar", &PlayerCCar, &SetPlayerCCar)
      .StaticProperty("CMission", &CMission, &SetCMission)
      .StaticProperty("ALevel", &ALevel, &SetALevel)
      .StaticProperty("CShadows", &CShadows, &SetCShadows)
      .StaticProperty("CCarSens", &CCarSens, &SetCCarSens)
      .StaticProperty("CFPSSens", &CFPSSens, &SetCFPSSens)
      .StaticProperty("CMusic", &CMusic, &SetCMusic)
      .StaticProperty("CControls", &CControls, &SetCControls)
      .StaticProperty("CDifficulty", &CDifficulty, &SetCDifficulty)
      .StaticProperty("CSteering", &CSteering, &SetCSteering)
      .StaticProperty("CAutoGas", &CAutoGas, &SetCAutoGas)
      .StaticProperty("CLeftHanded", &CLeftHanded, &SetCLeftHanded)
      .StaticProperty("CTextSize", &CTextSize, &SetCTextSize)
      .StaticProperty("CReduceFlashing", &CReduceFlashing, &SetCReduceFlashing)
      .StaticProperty("CColorBlind", &CColorBlind, &SetCColorBlind)
      .StaticProperty("autoGraphics", &autoGraphics, &SetAutoGraphics)
      .StaticProperty("CLanguage", &CLanguage, &SetCLanguage)
      .StaticOp("GetMissionStars", &GetMissionStars)
      .StaticOp("SetMissionStars", &SetMissionStars)
      .StaticOp("GetPlayerCars", &GetPlayerCars)
      .StaticOp("SetPlayerCars", &SetPlayerCars)
      .StaticOp("GetLocalization", &GetLocalization)
      .StaticOp("NewGame", &NewGame)
      .StaticOp("BackUp", &BackUp);
}

}  // namespace game
