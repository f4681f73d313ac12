#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class Text;
}  // namespace fc

namespace game {

// The bonus store: a panel under the store's container, opened by switching the container on and closed
// by its back button. Its one offer is a rewarded video worth 1000 stars, once per visit of the scene.
// While it is open the game runs at normal speed, even when it was opened from a paused game; the back
// button gives the time scale back.
class StoreScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<StoreScript>& r);

  // The store of the running scene, set each time it opens.
  static fc::Ref<StoreScript> storeScript;

  static constexpr int kReward = 1000;
  // A balance of exactly this (a marker some saves carry) is replaced by kStartBalance.
  static constexpr int kUnsetBalance = -1;
  static constexpr int kStartBalance = 10500;

  fc::Ref<fc::Button> btnM1;
  fc::Ref<fc::Button> btnBack;
  fc::Ref<fc::Text> playerMoneyLabel;

  void OnEnable();
  void ButtonBack();

  // "T$" and the balance with the thousands grouped as the language groups them (",", "." or a space).
  static std::string MoneyText(int balance, int languageColumn);

 private:
  void BtnInit();
  void ShowMoney();

  // The time scale found when the store opened.
  float t = 1.0f;
  bool wired = false;
};

}  // namespace game
