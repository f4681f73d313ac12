#include "game/missions/scene_marker_script.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

namespace game {

void SceneMarkerScript::Reflect(fc::Reflector<SceneMarkerScript>&) {}

void SceneMarkerScript::OnFirstFrame() {
  fc::Transform* spinner = transform().GetChild(0);
  if (!spinner) return;
  // 359 rather than 360: the restart from 0 then looks like one continuous turn.
  fc::Tween::RotateY(&spinner->gameObject(), 359.0f, 1.0f).SetLoopClamp(0);
}

}  // namespace game
