#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The main camera's mode switch, as small as the mission flow needs: the calls are counted so that the
// flow can be checked; the views themselves come with the cameras.
class CameraManager final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CameraManager>& r);

  // The next drive view (chase, cockpit, bumper).
  void ChangeState();
  void WaterGunCamera();
  void WaterLadderCamera();

  // Cockpit and bumper mounts, given by the player vehicle when it is created.
  fc::Ref<fc::Transform> rulCameraTransform;
  fc::Ref<fc::Transform> bumperCameraTransform;

 private:
  int cState = 0;
};

}  // namespace game
