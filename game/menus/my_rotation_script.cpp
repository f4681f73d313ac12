/*
 * Two components that move their own object. One starts a single looping tween on the first frame
 * and leaves the turning to it, while the other sets its position and rotation anew on each frame.
 */
#include "game/menus/my_rotation_script.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"

namespace game {

void MyRotationScript::OnFirstFrame() {
  go = &gameObject();
  glm::vec3 axis;
  switch (rotationAxis) {
    case RotationAxis::x:
      axis = {1, 0, 0};
      break;
    case RotationAxis::y:
      axis = {0, 1, 0};
      break;
    case RotationAxis::z:
      axis = {0, 0, 1};
      break;
    // A value outside the three axes starts no turn, since axis has not been set here.
    default:
      return;
  }
  // A speed of zero would mean a turn that never ends; it stands still instead.
  if (rotateSpeed <= 0.0f) return;
  // The tween takes seconds per turn, the inverse of the speed: 0.5 turns a second gives 2 seconds
  // for 360 degrees.
  fc::Tween::RotateAround(go.get(), axis, 360.0f, 1.0f / rotateSpeed,
                          local ? fc::Space::Self : fc::Space::World)
      .SetLoopClamp();
}

void MyRotationScript::Reflect(fc::Reflector<MyRotationScript>& r) {
  r.Field("rotationAxis", &MyRotationScript::rotationAxis)
      .Field("rotateSpeed", &MyRotationScript::rotateSpeed)
      .Field("local", &MyRotationScript::local);
}

void DemoCube::OnFrame() {
  fc::Engine& engine = *fc::Engine::Current();
  const float t = static_cast<float>(engine.time().time());
  const float dt = engine.time().deltaTime();
  // Height comes from the clock rather than from the last position, so it swings between -2 and 2
  // without drift.
  transform().SetPosition({0.0f, 2.0f * std::sin(t), 0.0f});
  transform().Rotate(glm::vec3(90.0f * dt), fc::Space::Self);
}

void DemoCube::Reflect(fc::Reflector<DemoCube>&) {}

}  // namespace game
