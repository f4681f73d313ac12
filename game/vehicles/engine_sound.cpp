/*
 * Drives one looping audio source from the vehicle's physics state. OnFirstFrame finds both on the
 * same object and sets the idle sound; each frame then works out a wanted pitch and volume, eases
 * the source towards them and decides whether it should play. The source's own pitch and volume
 * hold the smoothed values between frames.
 */
#include "game/vehicles/engine_sound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "game/vehicles/switch_looped_sound.hpp"

namespace game {

namespace {

// Quieter than this the paused source is not missed.
constexpr float kSilent = 0.01f;

// Exponential easing, so two half steps end where one full step does and a long frame cannot
// overshoot. At rate 8 and dt 0.1 it closes about 55% of the gap.
float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * (1.0f - std::exp(-rate * dt));
}

}  // namespace

void EngineSound::Reflect(fc::Reflector<EngineSound>& r) {
  using E = EngineSound;
  r.Field("idlePitch", &E::idlePitch)
      .Min(0.0f)
      .Field("maxPitch", &E::maxPitch)
      .Min(0.0f)
      .Field("idleVolume", &E::idleVolume)
      .Min(0.0f)
      .Field("loadVolume", &E::loadVolume)
      .Min(0.0f)
      .Field("response", &E::response)
      .Min(0.0f);
}

float EngineSound::TargetPitch(float rpm, float idleRpm, float maxRpm) const {
  // The floor of 1 avoids dividing by zero when both rev limits are equal.
  const float span = std::max(maxRpm - idleRpm, 1.0f);
  // With idle at 1000, the limiter at 7000 and the default pitches, 4000 revs give 0.6 + 0.9 * 0.5
  // = 1.05.
  return idlePitch + (maxPitch - idlePitch) * std::clamp((rpm - idleRpm) / span, 0.0f, 1.0f);
}

void EngineSound::OnFirstFrame() {
  car_ = gameObject().GetComponent<fc::VehiclePhysics>();
  source_ = gameObject().GetComponent<fc::AudioSource>();
  if (source_) {
    source_->loop = true;
    source_->pitch = idlePitch;
    source_->volume = idleVolume;
    // The source may be playing already, so the flag starts from its real state.
    playing_ = source_->isPlaying();
  }
}

void EngineSound::OnFrame() {
  if (!car_ || !source_) return;
  // Real time, as the sound itself runs: the pause's time scale must not hold the note mid-glide.
  const float dt = fc::Engine::Current()->time().unscaledDeltaTime();
  const fc::VehicleSettings settings = car_->Settings();
  const fc::VehicleState state = car_->state();
  const bool running = car_->engineRunning;
  // While the vehicle takes no control input, its pedal counts as released.
  const float gas = car_->canControl ? std::clamp(car_->input.throttle, 0.0f, 1.0f) : 0.0f;

  const float pitch = running ? TargetPitch(state.rpm, settings.idleRpm, settings.maxRpm) : idlePitch * 0.5f;
  const float volume = running ? idleVolume + (loadVolume - idleVolume) * gas : 0.0f;
  source_->pitch = Approach(source_->pitch, pitch, response, dt);
  // Easing never quite reaches 0, so the source runs on until it falls below kSilent. From 0.12 at
  // the halved default rate of 4 that takes about 0.6 s.
  source_->volume = Approach(source_->volume, volume, running ? response : response * 0.5f, dt);
  SwitchLoopedSound(source_.get(), running || source_->volume > kSilent, playing_);
}

}  // namespace game
