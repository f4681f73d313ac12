#include "game/vehicles/ladder_script.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

void LadderScript::Reflect(fc::Reflector<LadderScript>& r) {
  r.Field("ladderEnabled", &LadderScript::ladderEnabled)
      .Op("SetLadder", &LadderScript::SetLadder)
      .Op("DisableLadder", &LadderScript::DisableLadder);
}

void LadderScript::SetLadder() {
  ladderEnabled = true;
}

void LadderScript::DisableLadder() {
  ladderEnabled = false;
}

}  // namespace game
