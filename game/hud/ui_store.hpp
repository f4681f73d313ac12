#pragma once

#include <functional>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
class GameObject;
}  // namespace fc

namespace game {

// The upgrade shop before a mission: three one-mission boosts as cards (more water, more time, more
// speed). The first pick is free and flips over into a fourth offer, starting at the destination; every
// further card costs a rewarded video and is taken at most once. Each card's first child is its ad
// marker, shown while taking the card costs a video. Nothing is saved: the boosts last for this mission.
class UIStore final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<UIStore>& r);

  fc::Ref<fc::Button> btnWater;
  fc::Ref<fc::Button> btnTime;
  fc::Ref<fc::Button> btnSpeed;
  // The start-at-destination card: inactive in the cards' row until the first pick reveals it.
  fc::Ref<fc::Button> btnDP;

  void OnFirstFrame();

  // The flip: the picked card turns edge-on over 0.25 s, gives its place in the row to btnDP, which
  // turns face-on over the next 0.25 s with its ad marker on.
  void SetDP(fc::GameObject* card);

  // The boosts of the three cards.
  static void AddWaterBoost();
  static void AddTimeBoost();
  static void AddSpeedBoost();

 private:
  void Pick(const fc::Ref<fc::Button>& card, void (*boost)());
  // A card bought with a video: marker off, faded, takes no more clicks.
  static void Taken(fc::Button& card);
  static void SetMarker(const fc::Button& card, bool shown);

  bool setFirstUpgrade = false;
  fc::Ref<fc::Button> freePick;
};

}  // namespace game
