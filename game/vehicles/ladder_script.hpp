#pragma once

#include <glm/glm.hpp>

#include "engine/physics/physics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/vehicles/turret_aim.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
class AudioSource;
}  // namespace fc

namespace game {

// The aerial ladder, on the boom's turntable: in the ladder mode the joystick turns and raises the boom
// and two buttons extend and retract its four nested sections. Four times a second a ray from the nozzle
// at the tip looks for a ladder point: one counts when the nozzle is within 0.5 units of it, or anywhere
// along the ray once the ladder was run out to full extension. DisableLadder folds everything back.
class LadderScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<LadderScript>& r);

  // The boom rises up to this many degrees above level.
  float yMaxRotation = 35.0f;
  // Degrees per second at full joystick deflection.
  float rotateSpeed = 10.0f;
  // Full extension: the first section's local forward offset.
  float maxZPosition = 3.0f;
  // The telescoping sections, base to tip; the first child of fTransform is the nozzle point.
  fc::Ref<fc::Transform> aTransform;
  fc::Ref<fc::Transform> cTransform;
  fc::Ref<fc::Transform> dTransform;
  fc::Ref<fc::Transform> fTransform;

  void OnFrame();

  void SetLadder();
  void CheckDP();
  void DisableLadder();
  void SetRotationSound(bool a);

  // How far the nozzle ray looks, and how close a ladder point counts short of full extension.
  static constexpr float kRayLength = 10.0f;
  static constexpr float kReachDistance = 0.5f;

 private:
  // Moves the four sections by `units` along their own forward axes, relative to their parents.
  void MoveSections(float units);

  // The rest pitch of the boom and its lower limit, degrees (a rest of 358 reads as -2).
  float yMinRotation = 0.0f;
  // The turntable's yaw and pitch and the stick that turns them (data and scripts: gunRotateX,
  // gunRotateY, mouseX, mouseY).
  TurretAim aim;
  bool ladderW = false;
  bool ladderS = false;
  // The extend button was held at full extension; cleared only by extending short of it.
  bool ladderM = false;
  fc::Ref<fc::Transform> goTransform;
  bool ladderEnabled = false;
  glm::vec3 go1StartPosition{0.0f};
  glm::vec3 go2StartPosition{0.0f};
  glm::vec3 go3StartPosition{0.0f};
  glm::vec3 go4StartPosition{0.0f};
  glm::vec3 go5StartPosition{0.0f};
  fc::Ref<fc::AudioSource> ladderRotationAudioSource;
  bool setRotationSound = false;
  fc::Ref<fc::Transform> ladderPointTransform;
  fc::RaycastHit hitInfo;
};

}  // namespace game
