#include "game/core/start_point_script.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"

namespace game {

StartPointScript::Pose StartPointScript::GetStartPoint() {
  // Inactive objects count too: while a scene loads, objects later in the file are not live yet when an
  // earlier one (the world manager) asks for the start point, and the file's order should not matter.
  auto* point = fc::Engine::Current()->FindObjectOfType<StartPointScript>(true);
  if (!point) return {};
  return {point->transform().position(), point->transform().rotation()};
}

void StartPointScript::Reflect(fc::Reflector<StartPointScript>&) {}

}  // namespace game
