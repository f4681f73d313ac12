/*
 * Turns an on-off touch into a gradual value. Pointer events, or Press and Release called by name,
 * only set pressing; OnFrame moves input by a rate times the frame time.
 */
#include "game/vehicles/drive_button.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_game_saver.hpp"

namespace game {

void DriveButton::Reflect(fc::Reflector<DriveButton>& r) {
  r.Field("btnLR", &DriveButton::btnLR)
      .Field("input", &DriveButton::input)
      .Field("pressing", &DriveButton::pressing)
      .Field("sensitivity", &DriveButton::sensitivity)
      .Op("Press", &DriveButton::Press)
      .Op("Release", &DriveButton::Release);
}

void DriveButton::OnFirstFrame() {
  // Sensitivity 5 (the default) gives full lock after one second of holding; the pedals stay quick.
  if (btnLR) sensitivity = static_cast<float>(MyGameSaver::CCarSens()) * 0.2f;
}

void DriveButton::OnPointerDown(const fc::PointerEvent&) {
  Press();
}

void DriveButton::OnPointerUp(const fc::PointerEvent&) {
  Release();
}

void DriveButton::OnFrame() {
  float dt = fc::Engine::Current()->time().deltaTime();
  // At the default rate a held button gains 0.5 in 0.1 s, and a released one loses as much. The
  // clamp ends both ramps.
  input = std::clamp(input + dt * (pressing ? sensitivity : -kFallRate), 0.0f, 1.0f);
}

}  // namespace game
