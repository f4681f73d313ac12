/*
 * Copies the world position of `pTransform` to this object every frame. The player car is looked
 * up once, on the first frame; without one, `pTransform` keeps its value from the data.
 */
#include "game/hud/mini_map.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

void MiniMap::Reflect(fc::Reflector<MiniMap>& r) {
  r.Field("pTransform", &MiniMap::pTransform);
}

void MiniMap::OnFirstFrame() {
  myTransform = &transform();
  if (PlayerCar::playerCarGo) pTransform = &PlayerCar::playerCarGo->transform();
}

void MiniMap::OnFrame() {
  if (myTransform && pTransform) myTransform->SetPosition(pTransform->position());
}

}  // namespace game
