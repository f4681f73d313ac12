#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
class VehiclePhysics;
}  // namespace fc

namespace game {

// The engine note of a vehicle: the looping audio source on the vehicle's object follows the revs of
// its VehiclePhysics in pitch, and the gas pedal in volume. When the engine is switched off (the truck
// parked for the cannon or the ladder) the note dies away and the source pauses.
class EngineSound final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<EngineSound>& r);

  // Pitch at idle revs and at the limiter (the clip is written for revs in the middle, pitch 1).
  float idlePitch = 0.6f;
  float maxPitch = 1.5f;
  // Volume coasting and under full gas.
  float idleVolume = 0.12f;
  float loadVolume = 0.22f;
  // How fast pitch and volume follow, per second: a gear change glides instead of jumping.
  float response = 8.0f;

  void OnFirstFrame();
  void OnFrame();

  // The pitch the revs ask for, before smoothing: idlePitch at idle, maxPitch at the limiter.
  float TargetPitch(float rpm, float idleRpm, float maxRpm) const;

 private:
  fc::Ref<fc::VehiclePhysics> car_;
  fc::Ref<fc::AudioSource> source_;
  bool playing_ = false;
};

}  // namespace game
