#pragma once

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/resources.hpp"
#include "engine/tween/tween_handle.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace fc

namespace game {

// The garage of the menu scene: six vehicles stand at the camera places "p0" to "p5" and the menu's
// camera flies from one to the next as the player browses. Each vehicle is owned (play), buyable in
// order with stars (buy, responsive only when affordable) or locked. Play stores the vehicle, sets the
// helicopter flag for vehicle 5 and loads the village world.
class GarageScene final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<GarageScene>& r);

  static constexpr int kPlaces = 6;
  static constexpr int kHelicopter = 5;
  static constexpr int kAdBonus = 3;
  static constexpr float kFlightTime = 0.75f;
  static constexpr const char* kWorldScene = "W0";

  fc::Ref<fc::Button> btnPlay;
  fc::Ref<fc::Button> btnBuy;
  fc::Ref<fc::Button> btnL;
  fc::Ref<fc::Button> btnR;
  // Not wired by the garage; the scene decides what it does.
  fc::Ref<fc::Button> btnB;
  fc::Ref<fc::Button> btnAds;
  fc::Ref<fc::GameObject> lockCarGo;
  fc::Ref<fc::Text> carPrice;
  fc::Ref<fc::Text> playerMoneyLabel;
  fc::Asset<fc::AudioClip> buySound;
  // The camera places "p0" to "p5" in that order, found when the garage is enabled.
  std::vector<fc::Ref<fc::Transform>> cameraPos;

  void OnEnable();
  void OnFirstFrame();

  // The menu opens (true) or closes (false) the garage: the camera flies to the vehicle looked at, or
  // back to where it was, and the menu's idle camera animation stops meanwhile.
  void SetGarageCamera(bool enter);
  // The star balance into its label.
  void SetStars();
  // Shows the vehicle looked at as owned, buyable or locked.
  void CheckCar();
  // Browse by one vehicle (-1 or +1), wrapping round both ways.
  void BtnLR(int step);

  void BtnPlay();
  void BtnBuy();
  void BtnAds();

  int currentCar() const { return cCar; }

 private:
  void MoveGarageCamera(const fc::Transform& place);
  // Both flights of the camera end before a new one starts, so that two never fight over it.
  void CancelFlight();

  int cCar = 0;
  fc::Ref<fc::GameObject> cameraGameObject;
  fc::Ref<fc::GameObject> cameraStartPos;
  fc::TweenHandle moveFlight_;
  fc::TweenHandle turnFlight_;
  bool wired_ = false;
};

}  // namespace game
