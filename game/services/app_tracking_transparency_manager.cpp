/*
 * Offers scripts an Init whose body is empty, so calling it changes nothing.
 */
#include "game/services/app_tracking_transparency_manager.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

void AppTrackingTransparencyManager::Init() {}

void AppTrackingTransparencyManager::Reflect(fc::Reflector<AppTrackingTransparencyManager>& r) {
  r.StaticOp("Init", &Init);
}

}  // namespace game
