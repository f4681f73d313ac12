/*
 * Keeps a map icon in one of two states, told apart by `f`: while it is false, OnFrame copies the
 * rotation of `a` every frame; FixMapSprite sets it and holds one world rotation instead.
 * MapScript::MapX clears it to resume the copying.
 */
#include "game/hud/map_sprite_fix.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/my_game_manager.hpp"

namespace game {

namespace {
constexpr float kMiniMapSize = 0.5f;
}

void MapSpriteFix::Reflect(fc::Reflector<MapSpriteFix>& r) {
  r.Field("f", &MapSpriteFix::f)
      .Field("a", &MapSpriteFix::a)
      .Op("FixMapSprite", &MapSpriteFix::FixMapSprite)
      .Op("SetSize", &MapSpriteFix::SetSize);
}

void MapSpriteFix::OnFirstFrame() {
  myTransform = &transform();
  // A `playerMapObj` on the world manager replaces a transform set in the data; without one, that
  // stays.
  if (MyGameManager* world = MyGameManager::myGameManager.get())
    if (world->playerMapObj) a = &world->playerMapObj->transform();
  SetSize(kMiniMapSize);
}

void MapSpriteFix::OnFrame() {
  if (f || !a || !myTransform) return;
  myTransform->SetRotation(a->rotation());
}

void MapSpriteFix::FixMapSprite(float angle) {
  f = true;
  transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, angle, 0.0f))));
}

void MapSpriteFix::SetSize(float size) {
  transform().SetLocalScale(glm::vec3(size));
}

}  // namespace game
