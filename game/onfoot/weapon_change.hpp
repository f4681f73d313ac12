#pragma once

#include <functional>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween_handle.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
class Transform;
}  // namespace fc

namespace game {

// What the firefighter holds: the hose, the axe, or a rescued civilian. A switch slides the tool holder
// down out of view and back up with the other tool; the matching on-screen buttons come and go with it.
// While a civilian is in reach the holder stays down and the take button replaces the tool buttons.
class WeaponChange final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<WeaponChange>& r);

  fc::Ref<fc::GameObject> axe;
  fc::Ref<fc::GameObject> waterGun;
  // The tool holder: local height 0 is in view, -1 out of view.
  fc::Ref<fc::GameObject> cwGameObject;
  // Where a rescued civilian is carried, inside the holder.
  fc::Ref<fc::Transform> aiPlace;
  // Optional: the firefighter's arms under a carried civilian, shown only while he carries.
  fc::Ref<fc::GameObject> carryArms;

  // Seconds of one slide of the holder, on game time.
  static constexpr float kSlide = 0.35f;
  // The tools rise into view this long after the firefighter appears.
  static constexpr float kFirstRiseDelay = 1.5f;

  void OnFirstFrame();
  void OnFrame();

  // Offers (true) or withdraws (false) the take button in place of the tool buttons.
  void SetTake(bool a);
  // Tools out of view and every tool button away: the firefighter picks someone up.
  void HideWeapons();
  // The holder comes back up with the civilian placed at aiPlace.
  void ShowAIPlace();
  // The delivered civilian leaves the firefighter's arms.
  void HideAI();
  // Back to the hose after a delivery.
  void ShowWeapons();
  void ChangeWeapon();

 private:
  // One slide of the holder at a time: a new one takes over from the one running.
  void MoveHolder(float height, std::function<void()> onDone = {});
  void ShowCurrentTool();
  void HideTools();
  static void ShowToolButtons(bool shown);

  int currentWeapon = 1;
  bool hideW = false;
  bool setTake = false;
  // A switch is between its slide down and its slide up; the tools are on their first way up.
  bool switching = false;
  bool rising = false;
  fc::TweenHandle holderMove;
};

}  // namespace game
