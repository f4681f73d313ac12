/*
 * Lets the player browse six places with a wrapping index, cCar, and buy or start the vehicle
 * there. OnEnable has to come first: it reads the stored vehicle and fills the list of camera
 * places that BtnLR and SetGarageCamera index, and OnFirstFrame then wires the buttons. Browsing
 * and buying end in CheckCar, which rebuilds the button state from MyGameSaver instead of keeping
 * a copy of it. Camera flights go through MoveGarageCamera, whose two tween handles are shared so
 * that a new flight replaces the last.
 */
#include "game/menus/garage_scene.hpp"

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/audio/one_shot_sound.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/my_level_loader.hpp"
#include "game/menus/garage_scene_settings.hpp"
#include "game/menus/menu_wiring.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"

namespace game {

namespace {

// Without a settings instance a default one with an empty list answers, so every vehicle then
// costs the largest int.
int PriceOf(int car) {
  GarageSceneSettings* settings = GarageSceneSettings::garageSceneSettings.get();
  return settings ? settings->PriceOf(car) : GarageSceneSettings{}.PriceOf(car);
}

// With vehicles 0 to 2 owned, 3 is buyable and 4 is not. Testing for car 0 first keeps the lookup
// from asking about vehicle -1.
bool Buyable(int car) {
  return !MyGameSaver::GetPlayerCars(car) && (car == 0 || MyGameSaver::GetPlayerCars(car - 1));
}

void SetAnimatorEnabled(fc::GameObject* camera, bool enabled) {
  if (!camera) return;
  if (auto* animator = camera->GetComponent<fc::Animator>()) animator->SetEnabled(enabled);
}

}  // namespace

void GarageScene::OnEnable() {
  fc::Engine& engine = *fc::Engine::Current();
  if (fc::Camera* camera = fc::Camera::main()) cameraGameObject = &camera->gameObject();
  // Cleared so that a second enable refills the list instead of growing it past kPlaces.
  cameraPos.clear();
  for (int i = 0; i < kPlaces; ++i) {
    fc::GameObject* place = engine.Find("p" + std::to_string(i));
    // A place that is not found still takes a slot, so index n keeps matching "p" + n and users of
    // the list test for null.
    cameraPos.push_back(place ? &place->transform() : nullptr);
  }
  if (!cameraStartPos) cameraStartPos = engine.CreateObject("GarageCameraStart");
  cCar = MyGameSaver::PlayerCCar();
}

void GarageScene::OnFirstFrame() {
  SetStars();
  // Guards against a second set of listeners, which would make one click step or buy twice.
  if (!wired_) {
    wired_ = true;
    menu::OnClick(btnL, [this] { BtnLR(-1); });
    menu::OnClick(btnR, [this] { BtnLR(+1); });
    menu::OnClick(btnBuy, [this] { BtnBuy(); });
    menu::OnClick(btnAds, [this] { BtnAds(); });
    menu::OnClick(btnPlay, [this] { BtnPlay(); });
  }
  CheckCar();
}

void GarageScene::SetStars() {
  menu::SetText(playerMoneyLabel, std::to_string(MyGameSaver::PlayerMoney()));
}

// Ownership is tested first because Buyable is false for an owned vehicle too, and the last branch
// would show it as locked.
void GarageScene::CheckCar() {
  if (MyGameSaver::GetPlayerCars(cCar)) {
    if (btnPlay) btnPlay->gameObject().SetActive(true);
    if (btnBuy) btnBuy->gameObject().SetActive(false);
    menu::SetActive(lockCarGo, false);
  } else if (Buyable(cCar)) {
    menu::SetActive(lockCarGo, false);
    if (btnPlay) btnPlay->gameObject().SetActive(false);
    const int price = PriceOf(cCar);
    if (btnBuy) {
      btnBuy->gameObject().SetActive(true);
      btnBuy->interactable = MyGameSaver::PlayerMoney() >= price;
    }
    menu::SetText(carPrice, std::to_string(price));
  } else {
    menu::SetActive(lockCarGo, true);
    if (btnPlay) btnPlay->gameObject().SetActive(false);
    if (btnBuy) btnBuy->gameObject().SetActive(false);
  }
}

void GarageScene::BtnLR(int step) {
  cCar += step;
  // From 5, a step of +1 gives 6 and lands on 0; from 0, a step of -1 lands on 5.
  if (cCar >= kPlaces)
    cCar = 0;
  else if (cCar < 0)
    cCar = kPlaces - 1;
  if (cameraPos[static_cast<size_t>(cCar)]) MoveGarageCamera(*cameraPos[static_cast<size_t>(cCar)]);
  CheckCar();
}

void GarageScene::CancelFlight() {
  moveFlight_.Cancel();
  turnFlight_.Cancel();
}

void GarageScene::MoveGarageCamera(const fc::Transform& place) {
  if (!cameraGameObject) return;
  CancelFlight();
  // Move and turn share one duration and easing, so the camera arrives and stops turning together.
  moveFlight_ =
      fc::Tween::Move(cameraGameObject.get(), place.position(), kFlightTime).SetEase(fc::Ease::easeInOutSine);
  turnFlight_ = fc::Tween::Rotate(cameraGameObject.get(), place.eulerAngles(), kFlightTime)
                    .SetEase(fc::Ease::easeInOutSine);
}

void GarageScene::SetGarageCamera(bool enter) {
  if (!cameraGameObject) return;
  fc::Transform& camera = cameraGameObject->transform();
  if (enter) {
    // The animator goes off before the flight so that it does not drive the camera against the
    // tweens, and the start pose is stored before they begin to change it.
    SetAnimatorEnabled(cameraGameObject.get(), false);
    if (cameraStartPos)
      cameraStartPos->transform().SetPositionAndRotation(camera.position(), camera.rotation());
    if (cCar >= 0 && cCar < kPlaces && cameraPos[static_cast<size_t>(cCar)])
      MoveGarageCamera(*cameraPos[static_cast<size_t>(cCar)]);
    return;
  }
  if (!cameraStartPos) return;
  MoveGarageCamera(cameraStartPos->transform());
  // The callback holds the camera by its own reference and so does not depend on this component.
  // The animator resumes when the turn completes, not while the flight is under way.
  fc::Ref<fc::GameObject> cameraObject = cameraGameObject;
  turnFlight_.SetOnComplete([cameraObject] { SetAnimatorEnabled(cameraObject.get(), true); });
}

void GarageScene::BtnBuy() {
  // The button is inert when the vehicle is out of reach; a call from elsewhere is held to the same rule,
  // so the balance never goes below zero and vehicles are bought only in order.
  const int price = PriceOf(cCar);
  if (!Buyable(cCar) || MyGameSaver::PlayerMoney() < price) return;
  // With 10 stars and a price of 4, SetStars shows 6. Ownership is stored before CheckCar runs, so
  // that call swaps the buy button for the play button.
  MyGameSaver::SetPlayerMoney(MyGameSaver::PlayerMoney() - price);
  MyGameSaver::SetPlayerCars(cCar);
  SetStars();
  MyGameSaver::SetPlayerCCar(cCar);
  fc::PlayOneShotSound(buySound);
  AnalyticsManager::BuyCar(cCar);
  CheckCar();
}

void GarageScene::BtnAds() {
  fc::Ref<GarageScene> self = this;
  AdsManager::ShowRewardedAd([self] {
    // The bonus goes to the saved balance even if the garage is gone by then; only the label needs
    // it alive.
    MyGameSaver::SetPlayerMoney(MyGameSaver::PlayerMoney() + kAdBonus);
    if (self) self->SetStars();
  });
}

void GarageScene::BtnPlay() {
  MyGameSaver::SetPlayerCCar(cCar);
  // Assigned for every vehicle, so a true left by an earlier helicopter choice is cleared.
  MyGameManager::helicopter = cCar == kHelicopter;
  MyLevelLoader::LoadLevel(kWorldScene);
}

void GarageScene::Reflect(fc::Reflector<GarageScene>& r) {
  r.Field("btnPlay", &GarageScene::btnPlay)
      .Field("btnBuy", &GarageScene::btnBuy)
      .Field("btnL", &GarageScene::btnL)
      .Field("btnR", &GarageScene::btnR)
      .Field("btnB", &GarageScene::btnB)
      .Field("btnAds", &GarageScene::btnAds)
      .Field("lockCarGo", &GarageScene::lockCarGo)
      .Field("carPrice", &GarageScene::carPrice)
      .Field("playerMoneyLabel", &GarageScene::playerMoneyLabel)
      .Field("buySound", &GarageScene::buySound)
      .Field("cameraPos", &GarageScene::cameraPos)
      .Field("cCar", &GarageScene::cCar)
      .Field("cameraGameObject", &GarageScene::cameraGameObject)
      .Field("cameraStartPos", &GarageScene::cameraStartPos)
      .Op("SetGarageCamera", &GarageScene::SetGarageCamera)
      .Op("SetStars", &GarageScene::SetStars)
      .Op("CheckCar", &GarageScene::CheckCar)
      .Op("BtnLR", &GarageScene::BtnLR)
      .Op("BtnPlay", &GarageScene::BtnPlay)
      .Op("BtnBuy", &GarageScene::BtnBuy)
      .Op("BtnAds", &GarageScene::BtnAds);
}

}  // namespace game
