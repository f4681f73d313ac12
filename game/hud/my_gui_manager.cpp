/*
 * Runs the HUD of a mission: it wires the buttons, leads from the start panel through the store
 * into play, and shows the readouts and end panels. OnFirstFrame calls BtnInit and then SetStart,
 * which mutes the scene and plays the intro; OnStoreContinue later brings the sound back and
 * starts the mission. The end panels, the pause menu and the map go through PauseGame, which mutes
 * through MuteAudio and slows the game. The pause counter and the list of muted sources are
 * static, shared by whichever HUD is registered in `myGuiManager`.
 */
#include "game/hud/my_gui_manager.hpp"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/share_sheet.hpp"
#include "engine/time/routine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/hud/intro_voice_script.hpp"
#include "game/hud/map_script.hpp"
#include "game/hud/my_ui_helper.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/main_menu_scene_script.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/sounds.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/vehicles/camera_manager.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

namespace {

// The helpers here accept unset references and do nothing for them, so the handlers below can name
// a panel or label that a scene's HUD leaves out.
void Show(const fc::Ref<fc::GameObject>& panel) {
  if (panel) MyUIHelper::ShowPanel(panel.get());
}
void Hide(const fc::Ref<fc::GameObject>& panel) {
  if (panel) MyUIHelper::HidePanel(panel.get());
}
void SetText(const fc::Ref<fc::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}
void SetActive(const fc::Ref<fc::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Most handlers begin with the click; the light and siren buttons have their own sound.
void OnClick(const fc::Ref<fc::Button>& button, std::function<void()> action, bool click = true) {
  // A button that is not set in the data is passed over, and its action is dropped with it.
  if (!button) return;
  button->onClick.AddListener([action = std::move(action), click] {
    if (click) ClickSound::Click();
    action();
  });
}

void LoadLevel(const std::string& scene) {
  MyLevelLoader::LoadLevel(scene);
}

}  // namespace

fc::Ref<MyGUIManager> MyGUIManager::myGuiManager;
std::vector<fc::Ref<fc::AudioSource>> MyGUIManager::aus;
// Numbers the calls of PauseGame. It is only compared for equality with a remembered number, so it
// needs no reset between scenes.
int MyGUIManager::pauseCount = 0;

// SetSpeed is registered twice under one name. The casts pick the overload, since the bare name
// could mean either the one that shows the readout or the one that sets its number.
void MyGUIManager::Reflect(fc::Reflector<MyGUIManager>& r) {
  r.Static("myGuiManager", &myGuiManager)
      .Static("aus", &aus)
      .Static("pauseCount", &pauseCount)
      .Field("btnStart", &MyGUIManager::btnStart)
      .Field("btnStoreContinue", &MyGUIManager::btnStoreContinue)
      .Field("btnCamera", &MyGUIManager::btnCamera)
      .Field("btnPause", &MyGUIManager::btnPause)
      .Field("btnPExit", &MyGUIManager::btnPExit)
      .Field("btnPRestart", &MyGUIManager::btnPRestart)
      .Field("btnPResume", &MyGUIManager::btnPResume)
      .Field("btnMDGarage", &MyGUIManager::btnMDGarage)
      .Field("btnMDRestart", &MyGUIManager::btnMDRestart)
      .Field("btnMDContinue", &MyGUIManager::btnMDContinue)
      .Field("btnMFGarage", &MyGUIManager::btnMFGarage)
      .Field("btnMFRestart", &MyGUIManager::btnMFRestart)
      .Field("btnMFAds", &MyGUIManager::btnMFAds)
      .Field("btnMap", &MyGUIManager::btnMap)
      .Field("btnMapX", &MyGUIManager::btnMapX)
      .Field("btnLight", &MyGUIManager::btnLight)
      .Field("btnSiren", &MyGUIManager::btnSiren)
      .Field("btnShare", &MyGUIManager::btnShare)
      .Field("btnExit", &MyGUIManager::btnExit)
      .Field("panelMain", &MyGUIManager::panelMain)
      .Field("panelStart", &MyGUIManager::panelStart)
      .Field("panelStore", &MyGUIManager::panelStore)
      .Field("panelPause", &MyGUIManager::panelPause)
      .Field("panelBg", &MyGUIManager::panelBg)
      .Field("panelFade", &MyGUIManager::panelFade)
      .Field("panelMissionF", &MyGUIManager::panelMissionF)
      .Field("panelMissionDone", &MyGUIManager::panelMissionDone)
      .Field("panelGameDone", &MyGUIManager::panelGameDone)
      .Field("panelMap", &MyGUIManager::panelMap)
      .Field("panelMiniMap", &MyGUIManager::panelMiniMap)
      .Field("panelBubble", &MyGUIManager::panelBubble)
      .Field("touchPadHelicopter", &MyGUIManager::touchPadHelicopter)
      .Field("textSpeed", &MyGUIManager::textSpeed)
      .Field("textTime", &MyGUIManager::textTime)
      .Field("textWater", &MyGUIManager::textWater)
      .Field("textFire", &MyGUIManager::textFire)
      .Field("labelLevel", &MyGUIManager::labelLevel)
      .Field("labelBubble", &MyGUIManager::labelBubble)
      .Field("sliderTime", &MyGUIManager::sliderTime)
      .Field("sliderWater", &MyGUIManager::sliderWater)
      .Field("sliderFire", &MyGUIManager::sliderFire)
      .Field("carControllerList", &MyGUIManager::carControllerList)
      .Field("helicopterControllerList", &MyGUIManager::helicopterControllerList)
      .Field("fpsControllerList", &MyGUIManager::fpsControllerList)
      .Field("gunControllerList", &MyGUIManager::gunControllerList)
      .Field("ladderControllerList", &MyGUIManager::ladderControllerList)
      .Field("mdStarsList", &MyGUIManager::mdStarsList)
      .Field("bubbleTextIdList", &MyGUIManager::bubbleTextIdList)
      .Field("shareLinkAndroid", &MyGUIManager::shareLinkAndroid)
      .Field("shareLinkOther", &MyGUIManager::shareLinkOther)
      .Field("helicopterSource", &MyGUIManager::helicopterSource)
      .Field("newsSource", &MyGUIManager::newsSource)
      .Field("fireSound", &MyGUIManager::fireSound)
      .Property<int>("mutedCount", &MyGUIManager::mutedCount, nullptr)
      .Op("SetTimer", &MyGUIManager::SetTimer)
      .Op("SetSpeed", static_cast<void (MyGUIManager::*)(bool)>(&MyGUIManager::SetSpeed))
      .Op("SetSpeed", static_cast<void (MyGUIManager::*)(int)>(&MyGUIManager::SetSpeed))
      .Op("SetWater", &MyGUIManager::SetWater)
      .Op("SetFire", &MyGUIManager::SetFire)
      .Op("SetFireHp", &MyGUIManager::SetFireHp)
      .Op("ShowFade", &MyGUIManager::ShowFade)
      .Op("SetFMission", &MyGUIManager::SetFMission)
      .Op("SetDoneMission", &MyGUIManager::SetDoneMission)
      .Op("ShowGameDone", &MyGUIManager::ShowGameDone)
      .Op("ShowCarController", &MyGUIManager::ShowCarController)
      .Op("ShowWaterGunController", &MyGUIManager::ShowWaterGunController)
      .Op("ShowLadderController", &MyGUIManager::ShowLadderController)
      .Op("ShowFpsController", &MyGUIManager::ShowFpsController)
      .Op("ShowBubble", &MyGUIManager::ShowBubble)
      .Op("BtnInit", &MyGUIManager::BtnInit)
      .Op("SetStart", &MyGUIManager::SetStart)
      .StaticOp("PauseGame", &MyGUIManager::PauseGame)
      .StaticOp("MuteAudio", &MyGUIManager::MuteAudio);
}

void MyGUIManager::OnCreate() {
  myGuiManager = this;
}

void MyGUIManager::OnDestroy() {
  // A HUD that is destroyed after its successor has registered must leave the successor's
  // reference alone.
  if (myGuiManager.get() == this) myGuiManager = nullptr;
}

void MyGUIManager::OnFirstFrame() {
  // The mission index counts from 0 and the label from 1: index 2 of 10 missions reads "3 / 10"
  // after the localized word.
  BtnInit();
  // The mission being played, which an index saved past the end of the list does not change.
  SetText(labelLevel, GameLocalization::GetCL(kMissionWord) + " " +
                          std::to_string(MyGameManager::CurrentMission() + 1) + " / " +
                          std::to_string(MyGameManager::MissionCount()));
  SetStart();
}

void MyGUIManager::BtnInit() {
  // The start panel hands over to the store, whose continue button leads on to OnStoreContinue.
  // The sound muted by SetStart stays muted through both.
  OnClick(btnStart, [this] {
    Hide(panelStart);
    Show(panelBg);
    Show(panelStore);
  });
  OnClick(btnStoreContinue, [this] { OnStoreContinue(); });
  OnClick(btnCamera, [] {
    if (auto* cameras = fc::Engine::Current()->FindObjectOfType<CameraManager>()) cameras->ChangeState();
  });
  OnClick(btnPause, [this] {
    AdsManager::ShowBanner();
    Show(panelBg);
    Show(panelPause);
    PauseGame(true);
  });
  // Undoes the pause button's steps: the banner, both panels and the pause itself. A step added to
  // one of the two handlers needs its counterpart in the other.
  OnClick(btnPResume, [this] {
    AdsManager::HideBanner();
    Hide(panelBg);
    Hide(panelPause);
    PauseGame(false);
  });
  OnClick(btnPRestart, [this] {
    AdsManager::HideBanner();
    AdsManager::ShowAd();
    LoadLevel(WorldScene());
  });
  OnClick(btnPExit, [] {
    AdsManager::HideBanner();
    AdsManager::ShowAd();
    // The flag is a static of the menu's script, so it can be set while this scene is still
    // running. The garage buttons of both end panels set it too; btnExit loads the same scene
    // without touching it.
    MainMenuSceneScript::showGarageUI = true;
    LoadLevel("MainMenuScene");
  });
  OnClick(btnMDGarage, [] {
    AdsManager::ShowAd();
    MainMenuSceneScript::showGarageUI = true;
    LoadLevel("MainMenuScene");
  });
  OnClick(btnMDRestart, [this] {
    // The completion advanced the index already; step back to play the same mission again.
    MyGameSaver::SetCMission(MyGameSaver::CMission() - 1);
    AdsManager::ShowAd();
    LoadLevel(WorldScene());
  });
  OnClick(btnMDContinue, [this] {
    AdsManager::ShowAd();
    LoadLevel(WorldScene());
  });
  OnClick(btnMFGarage, [] {
    AdsManager::ShowAd();
    MainMenuSceneScript::showGarageUI = true;
    LoadLevel("MainMenuScene");
  });
  OnClick(btnMFRestart, [this] {
    AdsManager::ShowAd();
    LoadLevel(WorldScene());
  });
  OnClick(btnMFAds, [this] {
    // The ad may finish after this HUD has gone. The callback therefore holds a reference that it
    // can test, not a bare `this`, and skips the mission only if the HUD is still there.
    fc::Ref<MyGUIManager> self = this;
    AdsManager::ShowRewardedAd([self] {
      if (self) self->Skip();
    });
  });
  OnClick(btnMap, [this] {
    Hide(panelMiniMap);
    Show(panelMap);
    // The map's camera is set up before the pause. PauseGame mutes at once but slows the game only
    // 0.15 s later.
    if (MapScript::mapScript) MapScript::mapScript->Map();
    PauseGame(true);
  });
  OnClick(btnMapX, [this] {
    Hide(panelMap);
    Show(panelMiniMap);
    if (MapScript::mapScript) MapScript::mapScript->MapX();
    // The map paused the game when it opened, so closing it has to resume, or the sound would stay
    // muted and the game slow.
    PauseGame(false);
  });
  OnClick(
      btnLight,
      [] {
        if (PlayerCar::playerCar) PlayerCar::playerCar->ShowLights();
      },
      false);
  // Like the light button, this passes false for the click. The car is looked up when the button
  // is pressed, not when it is wired, so a car that appears later or is replaced still answers.
  OnClick(
      btnSiren,
      [] {
        if (PlayerCar::playerCar) PlayerCar::playerCar->SetSiren();
      },
      false);
  OnClick(btnShare, [this] { Share(); });
  OnClick(btnExit, [] { LoadLevel("MainMenuScene"); });
}

void MyGUIManager::SetStart() {
  fc::Engine& engine = *fc::Engine::Current();
  SetActive(panelMain, false);
  SetActive(panelStart, true);
  // Everything playing now falls silent; the intro's own sounds start after the mute, so they are heard.
  MuteAudio(true);

  MyGameManager* world = MyGameManager::myGameManager.get();
  // Creates an object of its own for each intro sound and starts it at once. The clip, volume and
  // loop flag are set before Play.
  auto makeSource = [&engine](const char* name, const fc::Asset<fc::AudioClip>& clip, float volume,
                              bool loop) {
    fc::GameObject* go = engine.CreateObject(name);
    auto* source = go->AddComponent<fc::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->loop = loop;
    source->Play();
    return source;
  };
  if (world) {
    helicopterSource =
        makeSource("IntroHelicopterSound", world->helicopterAudioClip, world->helicopterVolume, true);
    // The news report in the player's language, with its words and the radio call after it.
    newsSource = makeSource("IntroNewsSound", IntroVoiceScript::ForLanguage(world->newsAudioClip.name()),
                            world->newsVolume, false);
    // Begin is called after makeSource has started the news, because the voice script follows that
    // source to its end before it calls the radio.
    if (auto* voice = gameObject().GetComponent<IntroVoiceScript>()) voice->Begin(newsSource.get());
  }

  if (MissionScript* mission = MissionScript::cMission.get()) {
    if (world && world->startMissionFireSoundPrefab)
      fireSound = engine.Instantiate(world->startMissionFireSoundPrefab, mission->transform().position(),
                                     glm::quat(1, 0, 0, 0));
    fc::Ref<MyGUIManager> self = this;
    // The listener belongs to the mission, not to this HUD, so it checks that the HUD still
    // exists. It ends what the intro started: the helicopter, the news, the voice lines and the
    // fire sound, of which each may be missing.
    mission->onMissionStart.AddListener([self] {
      if (!self) return;
      if (self->helicopterSource) self->helicopterSource->Stop();
      if (self->newsSource) self->newsSource->Stop();
      if (auto* voice = self->gameObject().GetComponent<IntroVoiceScript>()) voice->End();
      if (self->fireSound) fc::Engine::Current()->Destroy(self->fireSound.get());
    });
  }

  fc::Tween::DelayedCall(&gameObject(), 3.0f, [this] { ShowBubble(); });
}

void MyGUIManager::OnStoreContinue() {
  // The fade panel is hidden after 0.35 s and the swap below comes at 0.25 s, which leaves 0.1 s
  // in which the new controls are in place but still covered.
  ShowFade(0.35f);
  Hide(panelBg);
  Hide(panelStore);
  // The fade is opaque 0.25 s later; the controls and the HUD appear behind it.
  fc::Tween::DelayedCall(&gameObject(), 0.25f, [this] {
    ShowCarController();
    Show(panelMain);
    // Releases the sources that SetStart silenced. This comes before StartMission, so a sound that
    // the mission mutes or starts is not changed by it afterwards.
    MuteAudio(false);
    if (MissionScript::cMission) MissionScript::cMission->StartMission();
  });
}

std::string MyGUIManager::FormatTime(int seconds) {
  // Floor division, so that a negative count still reads as minutes and 0..59 seconds; in 64 bits,
  // because 60 times the minutes of the smallest int does not fit an int.
  const int64_t minutes = static_cast<int64_t>(std::floor(seconds / 60.0));
  const int64_t rest = seconds - 60 * minutes;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(minutes),
                static_cast<long long>(rest));
  return buffer;
}

void MyGUIManager::SetSliderValue(const fc::Ref<fc::Slider>& slider, float value) {
  if (slider) slider->SetValue(value);
}

void MyGUIManager::SetTimer(int t, int a) {
  SetText(textTime, FormatTime(t));
  // Both values are cast before the division, so 30 of 120 gives the slider 0.25; an integer
  // division would give 0.
  SetSliderValue(sliderTime, static_cast<float>(t) / static_cast<float>(a));
}

void MyGUIManager::SetSpeed(int a) {
  SetText(textSpeed, GameLocalization::Format(GameLocalization::GetCL(kSpeedText), std::to_string(a)));
}

void MyGUIManager::SetSpeed(bool a) {
  // Shows or hides the label's parent, so whatever else sits under that parent goes with the
  // number. speedShown reads the same parent's state.
  if (textSpeed && textSpeed->transform().parent())
    textSpeed->transform().parent()->gameObject().SetActive(a);
}

bool MyGUIManager::speedShown() const {
  return textSpeed && textSpeed->transform().parent() &&
         textSpeed->transform().parent()->gameObject().activeSelf();
}

void MyGUIManager::SetWater(int a, int c) {
  const double share = static_cast<double>(a) / static_cast<double>(c);
  // The percentage is rounded down, so 999 of 1000 reads "99%" and "100%" appears only when the
  // amount is full. The slider gets the unrounded share.
  SetText(textWater, std::to_string(static_cast<int>(std::floor(share * 100.0))) + "%");
  SetSliderValue(sliderWater, static_cast<float>(share));
}

void MyGUIManager::SetFire(int a, int c) {
  SetText(textFire, std::to_string(a) + "/" + std::to_string(c));
}

void MyGUIManager::SetFireHp(int a, int c) {
  SetSliderValue(sliderFire, static_cast<float>(a) / static_cast<float>(c));
}

void MyGUIManager::ShowFade(float a) {
  Show(panelFade);
  // Only the hiding is timed: `a` is the number of seconds from this call until the panel is told
  // to hide, not the length of a fade.
  fc::Tween::DelayedCall(&gameObject(), a, [this] { Hide(panelFade); });
}

void MyGUIManager::SetFMission() {
  PauseGame(true);
  Show(panelMissionF);
  Show(panelBg);
}

void MyGUIManager::ShowGameDone() {
  PauseGame(true);
  Show(panelGameDone);
  Show(panelBg);
}

void MyGUIManager::SetDoneMission(int a) {
  PauseGame(true);
  // This returns at once, having read the first star's colour and queued the tweens and sounds.
  // They play while the panel is up.
  StarSequence(a);
  Show(panelMissionDone);
  Show(panelBg);
}

void MyGUIManager::StarSequence(int stars) {
  // Delays and coin times of the three stars, in real time from the call: the pause drops the time scale
  // before they come.
  static constexpr float kLightDelay[3] = {0.5f, 1.0f, 1.5f};
  // Each coin sounds 0.2 s after its star begins to light: the first star starts at 0.5 s, its
  // colour is done at 0.65 s and the coin comes at 0.7 s.
  static constexpr float kCoinTime[3] = {0.7f, 1.2f, 1.7f};
  // At least one star is shown and never more than three or than the list holds: 0 stars count as
  // 1, and 5 with a full list count as 3. Only an empty list gives 0, which ends the sequence
  // below.
  const int earned = std::min({std::max(stars, 1), 3, static_cast<int>(mdStarsList.size())});
  if (earned == 0 || !mdStarsList[0]) return;
  glm::vec4 target{1.0f};
  // All earned stars take the first star's own colour at full opacity. Without an image on it they
  // turn white.
  if (auto* image = mdStarsList[0]->GetComponent<fc::Image>()) target = {glm::vec3(image->color), 1.0f};
  for (int i = 0; i < earned; ++i) {
    fc::GameObject* star = mdStarsList[i].get();
    // A gap in the list loses its coin sound as well, while the stars after it keep their own
    // times.
    if (!star) continue;
    MyUIHelper::SetColor(star, target, 0.15f, kLightDelay[i]);
    fc::Tween::Scale(star, glm::vec3(1.25f), 0.3f)
        .SetDelay(kLightDelay[i])
        .SetLoopPingPong(1)
        .SetIgnoreTimeScale();
    fc::Tween::DelayedCall(&gameObject(), kCoinTime[i], [] {
      if (MyGameManager* world = MyGameManager::myGameManager.get()) PlaySoundOnce(world->coinSound);
    }).SetIgnoreTimeScale();
  }
}

void MyGUIManager::Skip() {
  // Read once, before the saved index changes below, so that the discarded level, the stars and
  // the next index all refer to the same mission.
  const int mission = MyGameManager::CurrentMission();
  AnalyticsManager::DiscardLevel(mission);
  MyGameSaver::SetMissionStars(mission, 0);
  // Skipping the world's last mission is the end of the world's missions, as completing it is.
  const int count = MyGameManager::MissionCount();
  // With 10 missions, index 9 is the last, since 9 + 1 reaches 10. The index is then saved
  // unchanged, so it does not run past the list. A count of 0 takes the ordinary path below.
  if (count > 0 && mission + 1 >= count) {
    MyGameSaver::SetCMission(mission);
    Hide(panelMissionF);
    ShowGameDone();
    return;
  }
  MyGameSaver::SetCMission(mission + 1);
  // The scene name is worked out now and carried in the closure, so the load needs nothing from
  // this HUD. The delay ignores the time scale because the failure panel has paused the game,
  // which would stretch half a second.
  fc::Tween::DelayedCall(&gameObject(), 0.5f, [world = WorldScene()] {
    MyLevelLoader::LoadLevel(world);
  }).SetIgnoreTimeScale();
}

std::string MyGUIManager::WorldScene() const {
  // The HUD belongs to the world it runs in: playing on from the city must not land in the village. A
  // scene that was not loaded from a file (one built in code) cannot be loaded again; the village can.
  const fc::Scene* scene = gameObject().scene();
  if (scene && fc::Engine::Current()->resources().HasScene(scene->name())) return scene->name();
  return kVillageScene;
}

void MyGUIManager::Share() {
  // Android gets its own link and every other platform shares the second one.
  const bool android = fc::Engine::Current()->application().platform == fc::Platform::Android;
  fc::ShareSheet::Share(android ? shareLinkAndroid : shareLinkOther);
}

void MyGUIManager::PauseGame(bool a) {
  // Counted for resumes as well as pauses, since a changed number is what cancels a waiting drop.
  // If a pause is number 1 and a resume follows within 0.15 s as number 2, the drop still holds 1
  // and does nothing. After two pauses in a row only the second one's drop acts.
  ++pauseCount;
  if (!a) {
    MuteAudio(false);
    // A resume takes effect at once, with no delay to match the one on the way into a pause.
    fc::Engine::Current()->time().SetTimeScale(1.0f);
    return;
  }
  MuteAudio(true);
  // The drop waits 0.15 s of game time; a resume in between wins over it.
  const int thisPause = pauseCount;
  auto drop = [thisPause] {
    if (pauseCount == thisPause) fc::Engine::Current()->time().SetTimeScale(kPauseTimeScale);
  };
  // A static method has no object of its own, so the delayed call is given the registered HUD as
  // its owner, or null when there is none.
  MyGUIManager* hud = myGuiManager.get();
  fc::Tween::DelayedCall(hud ? &hud->gameObject() : nullptr, 0.15f, drop);
}

void MyGUIManager::MuteAudio(bool a) {
  if (a) {
    // The list is rebuilt from what is playing at this moment. Sources started later are not
    // muted, which is how the intro's sounds stay audible after SetStart.
    aus.clear();
    for (fc::AudioSource* source : fc::Engine::Current()->FindObjectsOfType<fc::AudioSource>())
      if (source->isPlaying()) {
        // Only sources recorded here are unmuted later, so one that was silent for another reason
        // and not playing keeps its own mute setting.
        aus.push_back(source);
        source->mute = true;
      }
    return;
  }
  // Sources destroyed since the mute are skipped: their references read as none.
  for (auto& source : aus)
    if (source) source->mute = false;
}

}  // namespace game
