#include "game/menus/garage_scene.hpp"

#include "engine/scene/reflector.hpp"
#include "engine/ui/button.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/menus/click_sound.hpp"

namespace game {

void GarageScene::OnEnable() {
  cCar = MyGameSaver::PlayerCCar();
}

void GarageScene::OnFirstFrame() {
  if (wired_) return;
  wired_ = true;
  fc::Ref<GarageScene> self = this;
  if (btnPlay)
    btnPlay->onClick.AddListener([self] {
      if (self) self->BtnPlay();
    });
}

void GarageScene::BtnPlay() {
  ClickSound::Click();
  MyGameSaver::SetPlayerCCar(cCar);
  MyGameManager::helicopter = cCar == kHelicopter;
  MyLevelLoader::LoadLevel(kWorldScene);
}

void GarageScene::Reflect(fc::Reflector<GarageScene>& r) {
  r.Field("btnPlay", &GarageScene::btnPlay)
      .Field("cCar", &GarageScene::cCar)
      .Op("BtnPlay", &GarageScene::BtnPlay);
}

}  // namespace game
