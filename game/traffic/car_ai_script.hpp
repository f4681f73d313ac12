#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween_handle.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
class MeshRenderer;
class Rigidbody;
class Transform;
struct Contact;
}  // namespace fc

namespace game {

class CarSpawnerScript;
class MyWPSystem;

// A traffic car. It drives kinematically along a closed path: each frame it turns toward its next
// waypoint and moves along its own forward axis. Four times a second a short ray ahead slows it to a
// stop for cars and the player; a collision stops it for a while, and with the speed upgrade the
// player's vehicle rams it aside. With garageAi it is a display car in the garage, driving round the
// scene's first path and ignoring collisions.
class CarAIScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CarAIScript>& r);

  // Seconds between obstacle probes, and how far ahead they look (units, from 1 unit above the car).
  static constexpr float kProbeInterval = 0.25f;
  static constexpr float kProbeLength = 5.0f;
  // The speed a probe that finds the way clear sets, whatever the world's cruising speed.
  static constexpr float kClearSpeed = 7.0f;
  // Blocked probes until the car honks (once in the life of the car).
  static constexpr int kHonkAfterProbes = 25;
  // Roll, in degrees either side of level, that the once-a-second roll fix puts up with.
  static constexpr float kRollTolerance = 5.0f;
  // Below this step a frame (units) the car counts as standing still.
  static constexpr float kStandstillStep = 1e-4f;
  // How long the wreck effect of a ram stays before it is removed, seconds.
  static constexpr float kCrushEffectSeconds = 5.0f;

  fc::Ref<MyWPSystem> wp;
  int cWP = 0;
  // Turning rate factor: the share of the remaining turn made per second.
  float rotationSpeed = 1.7f;
  // The speed the car wants, units per second; 0 while it is blocked or stopped.
  float moveSpeed = 5.0f;
  // A waypoint counts as reached within this distance.
  float maxDistance = 3.0f;
  fc::Ref<CarSpawnerScript> carSpawnerScript;
  fc::Ref<fc::MeshRenderer> colorBody;
  // Which of colorBody's colors is painted: its materials are the distinct colors of the renderers
  // on colorBody's object and below it, in hierarchy order (0 is colorBody's own).
  int materialNumber = 1;
  // Body paints to pick from; empty draws red, green and blue each at random.
  std::vector<glm::vec4> colorList;
  std::vector<fc::Ref<fc::GameObject>> cWheels;
  // Rolling radius of the wheels, units: how far the car moves per turn of a wheel.
  float wheelRadius = 0.33f;
  bool garageAi = false;
  int wait = 0;

  void OnCreate();
  void OnFirstFrame();
  void OnFrame();
  void OnContactBegin(const fc::Contact& contact);

  // The set-up for a drive from waypoint cWP of wp, after every spawn (or on the first frame of a
  // display car).
  void Start1();
  // Stops the car for good (a stop volume): no more driving, probing or removal by distance; a car out
  // of every camera's sight leaves the road at once.
  void StopCar();
  // Rams the car aside from the player's vehicle, pushed at the contact point (world space).
  void CrushCar(glm::vec3 contactPoint);
  // The share (0..1) of the speed it wants that the car drives at: a menu whose backdrop comes to rest
  // eases its display cars to a stop and back; 1 otherwise.
  void SetSpeedShare(float share);

 private:
  void Probe();
  void StartProbe();
  void RollFix(uint32_t chain);
  void Honk();
  void StopAfterHit();
  void Paint();
  // The roll in degrees, read in [0, 360).
  float Roll() const;

  fc::Ref<fc::Transform> myTransform;
  glm::vec3 targetPosition{0.0f};
  int wpCount = 0;
  bool stopCar = false;
  bool startStopAI = false;
  float r = 0.0f;
  fc::RaycastHit ad;
  float _speed = 0.0f;
  fc::Ref<fc::AudioSource> aSource;
  bool horn = false;

  fc::Ref<fc::Rigidbody> rigidbody_;
  // What a reused car gets back from its template: the body's constraints as the template set them.
  int templateConstraints_ = 0;
  // Each wheel's pose in the template, spun about its own sideways axis.
  std::vector<glm::quat> wheelRest_;
  bool probing_ = false;
  bool rammed_ = false;
  float speedShare_ = 1.0f;
  // Starting a new roll-fix chain retires the one before it.
  uint32_t rollChain_ = 0;
  fc::TweenHandle hitStop_;
};

}  // namespace game
