#include "game/onfoot/axe_controller.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/animation/animator.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/routine.hpp"
#include "game/missions/door_script.hpp"
#include "game/onfoot/fps_controller.hpp"

namespace game {

namespace {

// Only the default layer holds doors; water, triggers on other layers and the hands are not struck.
constexpr std::uint32_t kDoorLayers = 1u << 0;
// The splinters sit just off the struck face so that they are not hidden inside it.
constexpr float kHitEffectLift = 0.001f;
// Close enough that the axe's blade is not cut off by the camera's near plane.
constexpr float kNearClip = 0.01f;

// The rotation that turns the up axis onto `normal`.
glm::quat UpAlong(glm::vec3 normal) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float d = glm::dot(up, normal);
  if (d > 0.9999f) return glm::quat(1, 0, 0, 0);
  if (d < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  return glm::rotation(up, glm::normalize(normal));
}

}  // namespace

void AxeController::Reflect(fc::Reflector<AxeController>& r) {
  r.Field("animObject", &AxeController::animObject)
      .Field("fireSpeed", &AxeController::fireSpeed)
      .Field("attackDelay", &AxeController::attackDelay)
      .Field("particleHit", &AxeController::particleHit)
      .Field("ao", &AxeController::ao)
      .Field("a", &AxeController::a)
      .Field("swingSide", &AxeController::swingSide)
      .Field("startAttack", &AxeController::startAttack)
      .Field("fpsController", &AxeController::fpsController)
      .Op("Attack", &AxeController::Attack)
      .Op("MakeHit", &AxeController::MakeHit);
}

void AxeController::OnEnable() {
  startAttack = false;
  if (auto* camera = gameObject().GetComponentInParent<fc::Camera>()) camera->nearClipPlane = kNearClip;
  fpsController = fc::Engine::Current()->FindObjectOfType<FPSController>();
  a = animObject ? animObject->GetComponent<fc::Animator>() : nullptr;
}

void AxeController::OnFrame() {
  if (a && fpsController) a->SetBool("idle", fpsController->s);
  if (fc::TouchControls::GetButton("AxeButton") && !startAttack) Attack();
}

void AxeController::Attack() {
  if (!startAttack) StartRoutine(StartAttack());
}

fc::Routine AxeController::StartAttack() {
  startAttack = true;
  if (a) {
    a->SetBool("swingSide", swingSide);
    a->SetTrigger("shoot");
  }
  co_await fc::Seconds{attackDelay};
  MakeHit();
  // With the defaults the rest of the swing is already over: the wait ends on the next frame.
  co_await fc::Seconds{fireSpeed - attackDelay};
  startAttack = false;
  swingSide = !swingSide;
}

void AxeController::MakeHit() {
  const fc::Transform& origin = ao ? *ao : transform();
  hit = fc::RaycastHit{};
  if (!fc::Physics::Raycast(origin.position(), origin.forward(), hit, attackRange, kDoorLayers)) return;
  fc::GameObject* struck = hit.gameObject.get();
  DoorScript* door = struck ? struck->GetComponent<DoorScript>() : nullptr;
  if (!door) return;
  door->GetDamage();
  fc::Engine& engine = *fc::Engine::Current();
  if (!particleHit) return;
  if (fc::GameObject* splinters =
          engine.Instantiate(particleHit, hit.point + hit.normal * kHitEffectLift, UpAlong(hit.normal)))
    engine.Destroy(splinters, kHitEffectLife);
}

}  // namespace game
