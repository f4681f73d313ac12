/*
 * On its first frame the scene makes one service Init call chosen by platform, then at once asks
 * the level loader for the menu scene; it keeps no state.
 */
#include "game/core/start_scene_script.hpp"

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/app_tracking_transparency_manager.hpp"

namespace game {

void StartSceneScript::OnFirstFrame() {
  if (fc::Engine::Current()->application().platform == fc::Platform::Android)
    AdsManager::Init();
  else
    AppTrackingTransparencyManager::Init();
  MyLevelLoader::LoadLevel(kMenuScene);
}

void StartSceneScript::Reflect(fc::Reflector<StartSceneScript>&) {}

}  // namespace game
