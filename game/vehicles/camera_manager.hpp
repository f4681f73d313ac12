#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

class ChaseCamera;

// The main camera's mode switch. The main camera object carries every vehicle camera; this enables the
// one of the current mission mode and, while driving, cycles the chase, cockpit and bumper views.
class CameraManager final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CameraManager>& r);

  // The vehicle's cockpit and bumper mounts, given by the player vehicle when it is created.
  fc::Ref<fc::Transform> rulCameraTransform;
  fc::Ref<fc::Transform> bumperCameraTransform;

  void OnCreate();
  void OnFirstFrame();

  // Drive view (at the mission start).
  void CarCamera();
  // Water-cannon view: the orbit camera for the helicopter, the cannon's camera for a fire engine.
  void WaterGunCamera();
  void WaterLadderCamera();
  // On foot the firefighter brings his own camera: the whole main camera object goes off.
  void FPSCamera();
  // The camera button: chase, cockpit, bumper, then chase again.
  void ChangeState();

 private:
  void Detach();
  void MountOn(const fc::Ref<fc::Transform>& mount);
  void SetManModel(bool visible);
  // Cameras are optional parts of the main camera object: a missing one is skipped.
  template <class T>
  void EnableOwn(bool enable) {
    if (T* camera = gameObject().GetComponent<T>()) camera->SetEnabled(enable);
  }

  // Drive view: 0 chase, 1 cockpit, 2 bumper.
  int cState = 0;
  fc::Ref<fc::Transform> mainCameraTransform;
  fc::Ref<ChaseCamera> chaseCamera;
};

}  // namespace game
