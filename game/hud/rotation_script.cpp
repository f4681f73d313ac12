/*
 * Bobs a marker's first child and turns the marker itself towards the camera about the vertical
 * axis. The first frame finds the camera and starts the endless bob; after that only the turning
 * needs work per frame. The camera is looked up once, so if none is found then, the marker bobs
 * but never turns.
 */
#include "game/hud/rotation_script.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "game/onfoot/fps_controller.hpp"

namespace game {

void RotationScript::Reflect(fc::Reflector<RotationScript>& r) {
  r.Field("cameraTransform", &RotationScript::cameraTransform);
}

void RotationScript::OnFirstFrame() {
  goTransform = &transform();
  fc::Camera* camera = fc::Camera::main();
  if (camera == nullptr)
    if (auto* walker = fc::Engine::Current()->FindObjectOfType<FPSController>())
      camera = walker->gameObject().GetComponentInChildren<fc::Camera>();
  if (camera != nullptr) cameraTransform = &camera->transform();
  if (transform().childCount() > 0) {
    fc::GameObject* bob = &transform().GetChild(0)->gameObject();
    // Starting at -1 makes the tween to 1 swing evenly around the parent's origin; x and z keep
    // their values.
    bob->transform().SetLocalPosition(
        {bob->transform().localPosition().x, -1.0f, bob->transform().localPosition().z});
    fc::Tween::MoveLocalY(bob, 1.0f, 1.5f).SetEase(fc::Ease::easeInOutSine).SetLoopPingPong(0);
  }
}

void RotationScript::OnFrame() {
  if (!goTransform || !cameraTransform) return;
  glm::vec3 look = cameraTransform->position() - goTransform->position();
  // Only the heading of the look: the marker stays upright.
  look.y = 0.0f;
  // With the camera straight above or below there is no heading, so the last rotation stays
  // instead of snapping to 0.
  if (look.x * look.x + look.z * look.z < 1e-8f) return;
  const float yaw = std::atan2(look.x, look.z);
  goTransform->SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace game
