#include "game/missions/mission_script.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/sounds.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/onfoot/weapon_change.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/vehicles/ladder_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

namespace {

MyGUIManager* Hud() {
  return MyGUIManager::myGuiManager.get();
}

// Moves the player's vehicle to the site; its rigid body, if any, is put there at rest.
void PlaceVehicle(fc::GameObject& vehicle, glm::vec3 position) {
  vehicle.transform().SetPosition(position);
  if (auto* body = vehicle.GetComponent<fc::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

int LiveFires(const std::vector<fc::Ref<FireScript>>& fires) {
  return static_cast<int>(std::count_if(fires.begin(), fires.end(),
                                        [](const fc::Ref<FireScript>& f) { return f && f->health > 0; }));
}

}  // namespace

fc::Ref<MissionScript> MissionScript::cMission;

void MissionScript::Reflect(fc::Reflector<MissionScript>& r) {
  r.Static("cMission", &cMission)
      .Field("star1Time", &MissionScript::star1Time)
      .Field("star2Time", &MissionScript::star2Time)
      .Field("star3Time", &MissionScript::star3Time)
      .Field("carFireList", &MissionScript::carFireList)
      .Field("fpsFireList", &MissionScript::fpsFireList)
      .Field("ladderPointList", &MissionScript::ladderPointList)
      .Field("aiList", &MissionScript::aiList)
      .Field("fpsSpawnPoint", &MissionScript::fpsSpawnPoint)
      .Field("missionTime", &MissionScript::missionTime)
      .Field("startFpsMission", &MissionScript::startFpsMission)
      .Field("doneMission", &MissionScript::doneMission)
      .Field("startFireHp", &MissionScript::startFireHp)
      .Field("fireHp", &MissionScript::fireHp)
      .Field("fpsMissionOnly", &MissionScript::fpsMissionOnly)
      .Field("missionMoney", &MissionScript::missionMoney)
      .Field("aiMission", &MissionScript::aiMission)
      .Field("aiRescued", &MissionScript::aiRescued)
      .Field("startFromDP", &MissionScript::startFromDP)
      .Property<int>("onMissionStart", &MissionScript::onMissionStartListeners, nullptr)
      .Op("StartMission", &MissionScript::StartMission)
      .Op("StartCarMission", &MissionScript::StartCarMission)
      .Op("CheckLadder", &MissionScript::CheckLadder)
      .Op("CheckFire", &MissionScript::CheckFire)
      .Op("CheckAI", &MissionScript::CheckAI)
      .Op("FMission", &MissionScript::FMission)
      .Op("DoneMission", &MissionScript::DoneMission)
      .Op("StartTimer", &MissionScript::StartTimer)
      .Op("StartFPSMission", &MissionScript::StartFPSMission);
}

void MissionScript::OnCreate() {
  cMission = this;
}

void MissionScript::OnDestroy() {
  if (cMission.get() == this) cMission = nullptr;
}

int MissionScript::StarsFor(int star1, int star2, int star3, int timeLeft) {
  // Thresholds are measured in elapsed time, so a mission-shop time bonus on star1 leaves them alone.
  return 1 + (timeLeft >= star1 - star2 ? 1 : 0) + (timeLeft >= star1 - star3 ? 1 : 0);
}

void MissionScript::StartMission() {
  fc::Engine& engine = *fc::Engine::Current();
  const glm::vec3 site = transform().position();
  MyGameManager* world = MyGameManager::myGameManager.get();
  if (world && world->destinationPointPrefab)
    engine.Instantiate(world->destinationPointPrefab, site, glm::quat(1, 0, 0, 0));
  doneMission = false;

  if (MyGameManager::helicopter) {
    // From the air the hit volumes are hard to reach; a helicopter mission also has no ladder phase.
    for (auto& fire : carFireList)
      if (fire) fire->WidenHitVolume(1.5f);
    for (auto& point : ladderPointList)
      if (point) point->SetActive(false);
    ladderPointList.clear();
  }

  if (carFireList.empty()) fpsMissionOnly = true;
  if (!aiList.empty()) {
    for (auto& ai : aiList)
      if (ai) ai->tag = "AI";
    aiMission = true;
  }

  for (auto& fire : carFireList)
    if (fire) startFireHp += fire->health;
  // On-foot fires stay hidden until the on-foot phase.
  for (auto& fire : fpsFireList)
    if (fire) {
      startFireHp += fire->health;
      fire->gameObject().SetActive(false);
    }

  fireHp = startFireHp;
  if (MyGUIManager* hud = Hud()) {
    MyGUIManager::SetSliderValue(hud->sliderFire,
                                 startFireHp > 0 ? static_cast<float>(fireHp) / startFireHp : 1.0f);
    hud->SetFire(0, static_cast<int>(carFireList.size() + fpsFireList.size()));
  }

  missionTime = star1Time;
  StartTimer();
  onMissionStart.Invoke();

  if (startFromDP && PlayerCar::playerCarGo) {
    fc::GameObject& vehicle = *PlayerCar::playerCarGo;
    PlaceVehicle(vehicle, site + glm::vec3(0, 1, 0));
    FaceFirstCarFire(vehicle);
  }

  AnalyticsManager::StartLevel(MyGameManager::CurrentMission());
}

void MissionScript::FaceFirstCarFire(fc::GameObject& vehicle) {
  if (carFireList.empty() || !carFireList.front()) return;
  glm::vec3 look = carFireList.front()->transform().position() - vehicle.transform().position();
  look.y = 0.0f;
  if (glm::dot(look, look) < 1e-8f) return;
  vehicle.transform().SetForward(glm::normalize(look));
}

void MissionScript::StartTimer() {
  missionTime -= 1;
  if (MyGUIManager* hud = Hud()) hud->SetTimer(missionTime, star1Time);
  if (missionTime < 1) {
    FMission();
    return;
  }
  // Scaled time: the pause's time scale freezes the countdown.
  if (!doneMission) Invoke([this] { StartTimer(); }, 1.0f);
}

void MissionScript::StartCarMission() {
  for (auto& fire : carFireList)
    if (fire)
      if (auto* sound = fire->gameObject().GetComponent<fc::AudioSource>(); sound && !sound->isPlaying())
        sound->Play();

  if (MyGameManager::helicopter && PlayerCar::playerCarGo) {
    fc::GameObject& vehicle = *PlayerCar::playerCarGo;
    PlaceVehicle(vehicle, transform().position() + glm::vec3(0, 7.5f, 0));
    FaceFirstCarFire(vehicle);
  }
}

void MissionScript::CheckLadder() {
  for (auto& point : ladderPointList)
    if (point && point->activeInHierarchy()) return;
  if (auto* ladder = fc::Engine::Current()->FindObjectOfType<LadderScript>()) ladder->DisableLadder();
  if (!carFireList.empty() && PlayerCar::playerCar) PlayerCar::playerCar->SetWaterGun();
  CheckFire();
}

void MissionScript::CheckFire() {
  const int carLeft = LiveFires(carFireList);
  const int footLeft = LiveFires(fpsFireList);
  const int total = static_cast<int>(carFireList.size() + fpsFireList.size());
  if (MyGUIManager* hud = Hud()) hud->SetFire(total - carLeft - footLeft, total);
  if (carLeft > 0) return;
  if (footLeft > 0) {
    if (!startFpsMission) StartFPSMission();
    return;
  }
  // With civilians still to carry out, the last delivery ends the mission instead (CheckAI).
  if (!aiMission || aiRescued == static_cast<int>(aiList.size())) DoneMission();
}

void MissionScript::StartFPSMission() {
  for (auto& fire : fpsFireList)
    if (fire) fire->gameObject().SetActive(true);
  if (MyGUIManager* hud = Hud()) hud->ShowFade(0.35f);
  // The fade is opaque by then, so the switch to the firefighter's camera is hidden.
  fc::Tween::DelayedCall(&gameObject(), 0.25f, [this] {
    MyGameManager* world = MyGameManager::myGameManager.get();
    if (!world || !world->fpsPlayerPrefab) return;
    glm::vec3 position = transform().position();
    glm::quat rotation = transform().rotation();
    if (fpsSpawnPoint) {
      position = fpsSpawnPoint->transform().position();
      rotation = fpsSpawnPoint->transform().rotation();
    }
    fc::Engine::Current()->Instantiate(world->fpsPlayerPrefab, position, rotation);
  });
  startFpsMission = true;
}

void MissionScript::CheckAI() {
  aiRescued += 1;
  if (LiveFires(fpsFireList) == 0 && aiRescued == static_cast<int>(aiList.size())) {
    DoneMission();
    return;
  }
  fc::Engine& engine = *fc::Engine::Current();
  if (auto* fps = engine.FindObjectOfType<FPSController>()) fps->aiTake = false;
  if (MyGameManager* world = MyGameManager::myGameManager.get()) PlaySoundOnce(world->fireDoneSound);
  if (MyGUIManager* hud = Hud()) hud->ShowFade(0.35f);
  fc::Tween::DelayedCall(&gameObject(), 0.25f, [] {
    if (auto* weapons = fc::Engine::Current()->FindObjectOfType<WeaponChange>()) {
      weapons->HideAI();
      weapons->ShowWeapons();
    }
  });
}

void MissionScript::FMission() {
  if (MyGUIManager* hud = Hud()) hud->SetFMission();
  // After the HUD's mute, so the fail sound is heard.
  if (MyGameManager* world = MyGameManager::myGameManager.get()) PlaySoundOnce(world->fSound);
}

void MissionScript::DoneMission() {
  // The mission played, not the saved index: an index saved past the world's list plays the last mission,
  // and paying by the raw index would pay that replay in full again.
  const int m = MyGameManager::CurrentMission();
  const int count = MyGameManager::MissionCount();
  const bool lastMission = count > 0 && m + 1 >= count;
  doneMission = true;
  missionMoney = StarsFor(star1Time, star2Time, star3Time, missionTime);
  AnalyticsManager::DoneLevel(m);

  // Only the improvement over the best earlier result is paid; a stored value outside 0..3 is clamped.
  const int best = std::clamp(MyGameSaver::GetMissionStars(m), 0, 3);
  if (missionMoney > best) {
    MyGameSaver::SetMissionStars(m, missionMoney);
    MyGameSaver::SetPlayerMoney(MyGameSaver::PlayerMoney() - best + missionMoney);
  }
  // The index never passes the world's list: after the last mission it stays on it.
  MyGameSaver::SetCMission(lastMission ? m : m + 1);
  if (MyGameSaver::CMission() > MyGameSaver::ALevel()) MyGameSaver::SetALevel(MyGameSaver::CMission());
  // Unlock the next mission: never reached goes from -1 to 0, a completed one keeps its stars.
  if (!lastMission)
    MyGameSaver::SetMissionStars(m + 1, std::clamp(MyGameSaver::GetMissionStars(m + 1), 0, 3));
  MyGameSaver::BackUp();

  if (MyGUIManager* hud = Hud()) {
    if (lastMission)
      hud->ShowGameDone();
    else
      hud->SetDoneMission(missionMoney);
  }
  if (MyGameManager* world = MyGameManager::myGameManager.get()) PlaySoundOnce(world->winSound);
}

}  // namespace game
