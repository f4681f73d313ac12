#pragma once

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
class CharacterController;
class GameObject;
class Transform;
}  // namespace fc

namespace game {

class WeaponChange;

// The firefighter on foot: a character controller walked by the joystick, a camera turned and pitched
// by the look pad, footsteps, a look ray that finds civilians in reach and the fire underfoot, and the
// pick-up of a civilian. Appearing, he takes the screen over from the vehicle: its cameras and cannon go
// off and the on-foot controls come on.
class FPSController final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<FPSController>& r);

  // Walking speed, units per second, whatever the joystick's deflection past its dead zone.
  float moveSpeed = 5.0f;
  // Look speed in the engine's desk-testing build; the game itself takes the saved sensitivity.
  float mouseRotateSpeed = 50.0f;
  fc::Asset<fc::AudioClip> footstepSound;
  // True while the firefighter stands still (the axe's idle pose reads it).
  bool s = true;
  // A civilian is being carried; the mission clears it on delivery.
  bool aiTake = false;

  // How far ahead the look ray finds a civilian, and how close a fire counts as underfoot.
  static constexpr float kReach = 2.5f;
  static constexpr float kFireContact = 0.75f;

  void OnEnable();
  void OnFrame();
  void OnPhysicsStep();

  // The reach test, every 0.25 s: is a civilian in reach, is the firefighter standing in a fire.
  void CheckTake();
  // Picks up the civilian in reach; the drop-off point is armed and the civilian comes into his arms
  // behind a short fade.
  void TakeAI();

 private:
  float t = 0.0f;
  fc::Ref<fc::CharacterController> FPSC;
  glm::vec3 move{0.0f};
  glm::vec3 gravity{0.0f};
  float cameraRotateX = 0.0f;
  float rotateSpeed = 10.0f;
  float h = 0.0f;
  float v = 0.0f;
  float mouseX = 0.0f;
  float mouseY = 0.0f;
  fc::Ref<fc::AudioSource> aSource;
  fc::Ref<fc::Transform> cCam;
  bool canTake = false;
  fc::Ref<fc::GameObject> aiGameObject;
  fc::Ref<WeaponChange> weaponChange;
  fc::RaycastHit hit;
  int hitC = 5;
};

}  // namespace game
