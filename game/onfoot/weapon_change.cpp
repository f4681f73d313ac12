/*
 * Moves one holder up and down to swap tools, make way for the take button or show a carried
 * civilian. Slides go through MoveHolder, and what must happen out of view hangs on the end of a
 * slide. Because a new slide replaces the running one, switching and rising record which
 * unfinished work the interrupting call must complete itself. hideW keeps OnFrame from starting a
 * switch.
 */
#include "game/onfoot/weapon_change.hpp"

#include "engine/input/touch_controls.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

namespace game {

namespace {

constexpr int kAxe = 0;
constexpr int kHose = 1;
constexpr float kInView = 0.0f;
constexpr float kOutOfView = -1.0f;

void ShowControl(const char* name, bool shown) {
  fc::TouchControls::SetControlVisible(name, shown);
  fc::TouchControls::SetControlActivated(name, shown);
}

}  // namespace

void WeaponChange::Reflect(fc::Reflector<WeaponChange>& r) {
  r.Field("axe", &WeaponChange::axe)
      .Field("waterGun", &WeaponChange::waterGun)
      .Field("cwGameObject", &WeaponChange::cwGameObject)
      .Field("aiPlace", &WeaponChange::aiPlace)
      .Field("carryArms", &WeaponChange::carryArms)
      .Field("currentWeapon", &WeaponChange::currentWeapon)
      .Field("hideW", &WeaponChange::hideW)
      .Field("setTake", &WeaponChange::setTake)
      .Op("SetTake", &WeaponChange::SetTake)
      .Op("HideWeapons", &WeaponChange::HideWeapons)
      .Op("ShowAIPlace", &WeaponChange::ShowAIPlace)
      .Op("HideAI", &WeaponChange::HideAI)
      .Op("ShowWeapons", &WeaponChange::ShowWeapons)
      .Op("ChangeWeapon", &WeaponChange::ChangeWeapon);
}

void WeaponChange::OnFirstFrame() {
  ShowControl("TakeButton", false);
  if (carryArms) carryArms->SetActive(false);
  hideW = true;
  if (!cwGameObject) return;
  cwGameObject->transform().SetLocalPosition(glm::vec3(0.0f, kOutOfView, 0.0f));
  rising = true;
  holderMove = fc::Tween::MoveLocalY(cwGameObject.get(), kInView, kSlide);
  // Tool switching opens when the rise ends, 1.5 + 0.35 = 1.85 s after this call.
  holderMove.SetDelay(kFirstRiseDelay).SetOnComplete([this] {
    rising = false;
    hideW = false;
  });
}

void WeaponChange::OnFrame() {
  if (hideW) return;
  // The press only picks the tool; once in hand, the tool acts while its own button is held.
  if (currentWeapon == kHose && fc::TouchControls::GetButtonDown("AxeButton")) {
    currentWeapon = kAxe;
    ChangeWeapon();
  } else if (currentWeapon == kAxe && fc::TouchControls::GetButtonDown("AttackButton")) {
    currentWeapon = kHose;
    ChangeWeapon();
  }
}

void WeaponChange::ChangeWeapon() {
  // Input stays locked through both slides, 2 × 0.35 = 0.7 s, unless SetTake cuts them short.
  hideW = true;
  switching = true;
  MoveHolder(kOutOfView, [this] {
    ShowCurrentTool();
    switching = false;
    // A civilian who came into reach meanwhile keeps the holder down.
    MoveHolder(setTake ? kOutOfView : kInView, [this] { hideW = false; });
  });
}

void WeaponChange::SetTake(bool a) {
  // FPSController repeats this call every 0.25 s, so an unchanged value must not restart the
  // slide.
  if (a == setTake) return;
  ShowToolButtons(!a);
  ShowControl("TakeButton", a);
  setTake = a;
  // A switch or the first rise is cut short: the chosen tool is in the holder at once.
  if (switching) ShowCurrentTool();
  // The replaced slide would have unlocked input at its end, so that is done here.
  if (switching || rising) hideW = false;
  switching = rising = false;
  MoveHolder(a ? kOutOfView : kInView);
}

void WeaponChange::HideWeapons() {
  switching = rising = false;
  // The tools are switched off only at the bottom, so they do not vanish while still in view.
  MoveHolder(kOutOfView, [this] { HideTools(); });
  ShowToolButtons(false);
  ShowControl("TakeButton", false);
  hideW = true;
}

// FPSController asks for this 0.25 s after HideWeapons, while the 0.35 s slide down is still due
// to run.
void WeaponChange::ShowAIPlace() {
  // The slide down may have been cut short by this one; the arms hold the civilian, not the tools.
  HideTools();
  if (carryArms) carryArms->SetActive(true);
  MoveHolder(kInView);
}

void WeaponChange::HideAI() {
  if (carryArms) carryArms->SetActive(false);
  if (!aiPlace) return;
  // The civilian is only deactivated and stays parented to aiPlace.
  for (fc::Transform* child : aiPlace->children()) child->gameObject().SetActive(false);
}

// ChangeWeapon must come first: it sets switching, so SetTake(false) brings out the hose at once
// and raises the holder. If setTake is already false, SetTake returns early and the full slide
// down and up runs.
void WeaponChange::ShowWeapons() {
  currentWeapon = kHose;
  ChangeWeapon();
  SetTake(false);
}

void WeaponChange::MoveHolder(float height, std::function<void()> onDone) {
  if (!cwGameObject) {
    // Without a holder the callback runs at once, so ChangeWeapon still swaps the tools and
    // unlocks input.
    if (onDone) onDone();
    return;
  }
  holderMove.Cancel();
  holderMove = fc::Tween::MoveLocalY(cwGameObject.get(), height, kSlide);
  if (onDone) holderMove.SetOnComplete(std::move(onDone));
}

void WeaponChange::HideTools() {
  if (axe) axe->SetActive(false);
  if (waterGun) waterGun->SetActive(false);
}

void WeaponChange::ShowCurrentTool() {
  if (axe) axe->SetActive(currentWeapon == kAxe);
  if (waterGun) waterGun->SetActive(currentWeapon == kHose);
}

void WeaponChange::ShowToolButtons(bool shown) {
  ShowControl("AxeButton", shown);
  ShowControl("AttackButton", shown);
}

}  // namespace game
