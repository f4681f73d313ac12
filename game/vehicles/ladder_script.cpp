/*
 * Runs the ladder mode from SetLadder to DisableLadder: the first records the rest pose and starts
 * a repeating probe, the second stops the probe and puts that pose back. In between, OnFrame poses
 * the turntable from the stick, slides the sections and switches the motor sound, while CheckDP
 * casts its ray on a timer of its own and messages the ladder point it hits. The two meet in
 * ladderM, which OnFrame writes and CheckDP reads.
 */
#include "game/vehicles/ladder_script.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/player_car.hpp"
#include "game/vehicles/switch_looped_sound.hpp"

namespace game {

void LadderScript::Reflect(fc::Reflector<LadderScript>& r) {
  r.Field("yMaxRotation", &LadderScript::yMaxRotation)
      .Field("rotateSpeed", &LadderScript::rotateSpeed)
      .Field("maxZPosition", &LadderScript::maxZPosition)
      .Field("aTransform", &LadderScript::aTransform)
      .Field("cTransform", &LadderScript::cTransform)
      .Field("dTransform", &LadderScript::dTransform)
      .Field("fTransform", &LadderScript::fTransform)
      .Field("yMinRotation", &LadderScript::yMinRotation)
      .Field("gunRotateX", &LadderScript::aim, &TurretAim::yaw)
      .Field("gunRotateY", &LadderScript::aim, &TurretAim::pitch)
      .Field("mouseX", &LadderScript::aim, &TurretAim::stickX)
      .Field("mouseY", &LadderScript::aim, &TurretAim::stickY)
      .Field("ladderW", &LadderScript::ladderW)
      .Field("ladderS", &LadderScript::ladderS)
      .Field("ladderM", &LadderScript::ladderM)
      .Field("goTransform", &LadderScript::goTransform)
      .Field("ladderEnabled", &LadderScript::ladderEnabled)
      .Field("go1StartPosition", &LadderScript::go1StartPosition)
      .Field("go2StartPosition", &LadderScript::go2StartPosition)
      .Field("go3StartPosition", &LadderScript::go3StartPosition)
      .Field("go4StartPosition", &LadderScript::go4StartPosition)
      .Field("go5StartPosition", &LadderScript::go5StartPosition)
      .Field("ladderRotationAudioSource", &LadderScript::ladderRotationAudioSource)
      .Field("setRotationSound", &LadderScript::setRotationSound)
      .Field("ladderPointTransform", &LadderScript::ladderPointTransform)
      .Op("SetLadder", &LadderScript::SetLadder)
      .Op("CheckDP", &LadderScript::CheckDP)
      .Op("DisableLadder", &LadderScript::DisableLadder)
      .Op("SetRotationSound", &LadderScript::SetRotationSound);
}

// Call this with the ladder folded: whatever pose the parts have now becomes the rest pose that
// DisableLadder restores.
void LadderScript::SetLadder() {
  goTransform = &transform();
  // Cleared first, so that a tip without a child leaves no old nozzle behind; CheckDP returns
  // early while this is null.
  ladderPointTransform = nullptr;
  if (fTransform && fTransform->childCount() > 0) ladderPointTransform = fTransform->GetChild(0);

  // The double fmod brings any angle into 0..360, negative ones too: -5 becomes 355. A result
  // above yMaxRotation is then read as a negative angle, so 355 turns back into -5, while 10 stays
  // 10.
  const float rest = std::fmod(std::fmod(goTransform->localEulerAngles().x, 360.0f) + 360.0f, 360.0f);
  yMinRotation = rest > yMaxRotation ? rest - 360.0f : rest;

  go1StartPosition = goTransform->localPosition();
  if (aTransform) go2StartPosition = aTransform->localPosition();
  if (cTransform) go3StartPosition = cTransform->localPosition();
  if (dTransform) go4StartPosition = dTransform->localPosition();
  if (fTransform) go5StartPosition = fTransform->localPosition();

  // Engines numbered 4 and 5 carry the water cannon on the ladder's turntable from now on.
  if (fc::GameObject* vehicle = PlayerCar::playerCarGo.get()) {
    const std::string& name = vehicle->name;
    if (name.find('4') != std::string::npos || name.find('5') != std::string::npos)
      if (GunScript* gun = fc::Engine::Current()->FindObjectOfType<GunScript>())
        gun->transform().SetParent(goTransform.get(), true);
  }

  // Made once and kept, so entering the mode again reuses the same source.
  if (!ladderRotationAudioSource) ladderRotationAudioSource = CreateMotorSound("LadderRotationSound");

  // The first probe comes a second after the start, the next ones every quarter second until
  // DisableLadder cancels them.
  InvokeRepeating([this] { CheckDP(); }, 1.0f, 0.25f);
  ladderEnabled = true;
}

void LadderScript::MoveSections(float units) {
  for (const fc::Ref<fc::Transform>& section : {aTransform, cTransform, dTransform, fTransform}) {
    if (!section) continue;
    // The offset is turned by the section's own rotation because localPosition is measured in the
    // parent's axes. Where each section is the child of the one before, the steps add up: moving
    // by 0.1 carries an aligned tip 0.4.
    section->SetLocalPosition(section->localPosition() +
                              section->localRotation() * glm::vec3(0.0f, 0.0f, units));
  }
}

void LadderScript::OnFrame() {
  if (!ladderEnabled || !goTransform) return;
  const float dt = fc::Engine::Current()->time().deltaTime();
  aim.ReadStick();
  // The boom rises up to yMaxRotation and never sinks below its rest pitch.
  aim.Turn(rotateSpeed, dt, -yMaxRotation, yMinRotation);
  aim.Pose(*goTransform);

  // Both flags mean movement in this frame only, so they are cleared before the buttons are read.
  ladderW = false;
  ladderS = false;
  const auto firstSectionZ = [this] { return aTransform ? aTransform->localPosition().z : 0.0f; };
  if (fc::TouchControls::GetButton("LadderWButton")) {
    // Sections slide one unit a second, so the default 3 units take three seconds from zero. The
    // limit is tested before the step, and ladderM is set only on a later frame with the button
    // still held.
    if (firstSectionZ() < maxZPosition) {
      MoveSections(dt);
      ladderW = true;
      ladderM = false;
    } else {
      ladderM = true;
    }
  }
  if (fc::TouchControls::GetButton("LadderSButton") && firstSectionZ() > 0.0f) {
    MoveSections(-dt);
    ladderS = true;
  }
  SetRotationSound(aim.isTurning() || ladderW || ladderS);
}

void LadderScript::CheckDP() {
  if (!ladderPointTransform) return;
  const fc::Transform& nozzle = *ladderPointTransform;
  if (!fc::Physics::Raycast(nozzle.position(), nozzle.forward(), hitInfo, kRayLength)) return;
  fc::GameObject* hit = hitInfo.gameObject.get();
  // Hitting an object without this tag ends the probe, even if a ladder point lies further along
  // the ray.
  if (!hit || !hit->CompareTag("LadderDP")) return;
  // A point 0.4 away counts at once, one 6 away only with ladderM set. The message goes out again
  // on every probe that still qualifies, so the receiver must cope with repeats.
  if (hitInfo.distance <= kReachDistance || ladderM) hit->SendMessage("LadderDP");
}

// Needs an earlier SetLadder: until then the stored positions are zero, and the sections would be
// moved there.
void LadderScript::DisableLadder() {
  ladderEnabled = false;
  CancelInvoke();
  if (goTransform) {
    goTransform->SetLocalPosition(go1StartPosition);
    // Built from the rest pitch alone, so the turntable also returns to zero yaw and roll.
    goTransform->SetLocalRotation(fc::QuatFromEuler(glm::vec3(yMinRotation, 0.0f, 0.0f)));
  }
  if (aTransform) aTransform->SetLocalPosition(go2StartPosition);
  if (cTransform) cTransform->SetLocalPosition(go3StartPosition);
  if (dTransform) dTransform->SetLocalPosition(go4StartPosition);
  if (fTransform) fTransform->SetLocalPosition(go5StartPosition);
  SetRotationSound(false);
}

void LadderScript::SetRotationSound(bool a) {
  SwitchLoopedSound(ladderRotationAudioSource.get(), a, setRotationSound);
}

}  // namespace game
