#include "game/onfoot/fps_controller.hpp"

#include "engine/scene/reflector.hpp"
#include "game/hud/my_gui_manager.hpp"

namespace game {

void FPSController::Reflect(fc::Reflector<FPSController>& r) {
  r.Field("aiTake", &FPSController::aiTake);
}

void FPSController::OnEnable() {
  if (MyGUIManager* hud = MyGUIManager::myGuiManager.get()) hud->ShowFpsController();
}

}  // namespace game
