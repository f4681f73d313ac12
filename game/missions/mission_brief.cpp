/*
 * Exposes the brief's phases, doors and site to the engine's reflector under their member names.
 */
#include "game/missions/mission_brief.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

void MissionBrief::Reflect(fc::Reflector<MissionBrief>& r) {
  r.Field("phases", &MissionBrief::phases)
      .Field("doors", &MissionBrief::doors)
      .Field("site", &MissionBrief::site);
}

}  // namespace game
