/*
 * Sets up a running engine for tests and advances it by whole physics steps.
 */
#include "engine/physics/physics_test_context.hpp"

#include "engine/physics/register_physics.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

PhysicsTestContext::PhysicsTestContext() : physics_(&PhysicsSystem::Require()) {
  RegisterPhysicsComponents(TypeRegistry::Instance());
}

GameObject* PhysicsTestContext::CreateObject(const std::string& name, glm::vec3 position) {
  GameObject* go = engine_.CreateObject(name);
  go->transform().SetPosition(position);
  return go;
}

void PhysicsTestContext::Simulate(float seconds) {
  const float step = engine_.time().fixedDeltaTime();
  // Rounds to the nearest whole frame: 0.035 s at a 0.02 s step gives 1.75 + 0.5, cut to 2.
  const int frames = static_cast<int>(seconds / step + 0.5f);
  // Dividing by the time scale cancels it: at scale 2, a 0.02 s step needs a 0.01 s frame.
  for (int i = 0; i < frames; ++i) engine_.RunFrame(step / std::max(engine_.time().timeScale(), 1e-6f));
}

}  // namespace fc
