#pragma once

#include "engine/render/particle_simulator.hpp"
#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

// A particle effect on its object (flames, smoke, spray, rain, the wreck burst). Play and Stop act on the
// emitters of the children too; after Stop the particles already out live their lifetime.
class ParticleEmitter final : public Component {
 public:
  static void Reflect(Reflector<ParticleEmitter>& r);

  bool playOnAwake = true;
  // The emitter's tuning; data writes its fields on the component ("rate", "startColor", ...). Changes
  // take effect for particles emitted from the next frame on.
  ParticleSettings settings;

  ParticleEmitter();

  void OnEnable();
  void OnDisable();

  void Play();
  void Stop();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return simulator_.isEmitting(); }
  bool isAlive() const { return simulator_.isAlive(); }
  int particleCount() const { return static_cast<int>(simulator_.particleCount()); }

  // One step of game time; the render system calls it once per frame.
  void Simulate(float dt);
  const ParticleSimulator& simulator() const { return simulator_; }

 private:
  void SyncSettings();
  void PlaySelf();
  void StopSelf();

  ParticleSimulator simulator_;
};

}  // namespace fc
