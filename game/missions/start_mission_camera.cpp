#include "game/missions/start_mission_camera.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/missions/mission_script.hpp"

namespace game {

void StartMissionCamera::Reflect(fc::Reflector<StartMissionCamera>& r) {
  r.Field("yPosition", &StartMissionCamera::yPosition)
      .Field("zPosition", &StartMissionCamera::zPosition)
      .Field("xRotation", &StartMissionCamera::xRotation)
      .Field("rotationTime", &StartMissionCamera::rotationTime)
      .Field("pivot", &StartMissionCamera::pivot)
      .Field("arm", &StartMissionCamera::arm);
}

void StartMissionCamera::OnFirstFrame() {
  // Without a mission there is no site to show; the camera keeps the scene's own view.
  MissionScript* mission = MissionScript::cMission.get();
  if (!mission) return;
  fc::Engine& engine = *fc::Engine::Current();
  pivot = engine.CreateObject("StartMissionCameraPivot");
  pivot->transform().SetPosition(mission->transform().position());
  arm = engine.CreateObject("StartMissionCameraArm");
  arm->transform().SetParent(&pivot->transform(), false);
  arm->transform().SetLocalPosition(glm::vec3(0.0f, yPosition, zPosition));
  arm->transform().SetLocalEulerAngles(glm::vec3(xRotation, 0.0f, 0.0f));
  // The pivot turns on its own, so that detaching the camera at the mission start needs no cancel.
  fc::Tween::RotateAround(pivot.get(), glm::vec3(0.0f, 1.0f, 0.0f), 360.0f, rotationTime).SetLoopClamp(0);
  transform().SetParent(&arm->transform(), false);
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
