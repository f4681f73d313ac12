#include "game/vehicles/helicopter_controller.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"

namespace game {

void HelicopterController::Reflect(fc::Reflector<HelicopterController>& r) {
  r.Field("ForwardForce", &HelicopterController::ForwardForce)
      .Field("stopped", &HelicopterController::stopped)
      .Op("StopHelicopter", &HelicopterController::StopHelicopter);
}

void HelicopterController::StopHelicopter() {
  glm::vec3 euler = transform().eulerAngles();
  transform().SetEulerAngles({0.0f, euler.y, 0.0f});
  if (auto* body = gameObject().GetComponent<fc::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->isKinematic = true;
  }
  stopped = true;
}

}  // namespace game
