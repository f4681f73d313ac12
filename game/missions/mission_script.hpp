#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "game/missions/game_event.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

class FireScript;

// The referee of one mission: the countdown, which phase follows which, what has been put out and
// rescued, and the result. The object that carries it stands at the mission's site; its fires, ladder
// points, civilians and on-foot spawn point are objects of the same mission template.
class MissionScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MissionScript>& r);

  // The mission of the running world scene; none once its scene is gone.
  static fc::Ref<MissionScript> cMission;

  // The countdown's start value in seconds, and the base of the star thresholds.
  int star1Time = 180;
  // Elapsed seconds within which the second and the third star are earned.
  int star2Time = 120;
  int star3Time = 60;
  std::vector<fc::Ref<FireScript>> carFireList;
  std::vector<fc::Ref<FireScript>> fpsFireList;
  std::vector<fc::Ref<fc::GameObject>> ladderPointList;
  std::vector<fc::Ref<fc::GameObject>> aiList;
  // Where the firefighter is created for the on-foot phase (its position and rotation).
  fc::Ref<fc::GameObject> fpsSpawnPoint;
  int startFireHp = 0;
  int fireHp = 0;
  bool fpsMissionOnly = false;
  int missionMoney = 3;
  bool aiMission = false;
  bool startFromDP = false;
  // Raised once, when the mission starts: the HUD's intro, the vehicle, the cameras and the music listen.
  GameEvent onMissionStart;

  void OnCreate();
  void OnDestroy();

  void StartMission();
  void StartCarMission();
  void CheckLadder();
  void CheckFire();
  void CheckAI();
  void FMission();
  void DoneMission();

  // Stars for a mission done with `timeLeft` seconds on the clock: 1, 2 or 3.
  static int StarsFor(int star1, int star2, int star3, int timeLeft);

 private:
  void StartTimer();
  void StartFPSMission();
  void FaceFirstCarFire(fc::GameObject& vehicle);
  int onMissionStartListeners() const { return onMissionStart.listenerCount(); }

  int missionTime = 0;
  bool startFpsMission = false;
  bool doneMission = false;
  int aiRescued = 0;
};

}  // namespace game
