#include "game/missions/ladder_destination_point_script.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/sounds.hpp"

namespace game {

namespace {
// The fade covers the point's going; the mission hears of it once the screen is dark.
constexpr float kFadeTime = 0.35f;
constexpr float kReachedDelay = 0.25f;
}  // namespace

void LadderDestinationPointScript::Reflect(fc::Reflector<LadderDestinationPointScript>& r) {
  r.Field("activePoint", &LadderDestinationPointScript::activePoint)
      .Op("LadderDP", &LadderDestinationPointScript::LadderDP);
}

void LadderDestinationPointScript::OnFirstFrame() {
  activePoint = true;
  // The mesh only shows the point in the editor; in play the window itself is the target.
  if (auto* mesh = gameObject().GetComponent<fc::MeshRenderer>()) mesh->SetEnabled(false);
}

void LadderDestinationPointScript::LadderDP() {
  if (!activePoint) return;
  activePoint = false;
  if (MyGameManager* world = MyGameManager::myGameManager.get()) PlaySoundOnce(world->fireDoneSound);
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->ShowFade(kFadeTime);
  fc::Tween::DelayedCall(&gameObject(), kReachedDelay, [this] {
    gameObject().SetActive(false);
    if (MissionScript* mission = MissionScript::cMission.get()) mission->CheckLadder();
  });
}

}  // namespace game
