#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/particle_simulator.hpp"
#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

// A particle effect on its object (flames, smoke, spray, rain, the wreck burst). The fields are the
// emitter's tuning; curves over life are lists of evenly spaced keys. Play and Stop act on the emitters
// of the children too; after Stop the particles already out live their lifetime.
class ParticleEmitter final : public Component {
 public:
  static void Reflect(Reflector<ParticleEmitter>& r);

  bool playOnAwake = true;
  float duration = 5.0f;
  bool looping = true;
  bool prewarm = false;
  float rate = 10.0f;
  // Each (time in the cycle, count).
  std::vector<glm::vec2> bursts;
  float lifetimeMin = 1.0f;
  float lifetimeMax = 1.0f;
  float speedMin = 5.0f;
  float speedMax = 5.0f;
  float spreadAngle = 25.0f;
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  float shapeRadius = 0.0f;
  float sizeMin = 1.0f;
  float sizeMax = 1.0f;
  glm::vec4 startColor{1.0f};
  std::vector<float> sizeOverLife;
  std::vector<glm::vec4> colorOverLife;
  float gravity = 0.0f;
  float drag = 0.0f;
  ParticleSpace simulationSpace = ParticleSpace::World;
  ParticleBlend blend = ParticleBlend::Alpha;
  int maxParticles = 1000;
  float stretch = 0.0f;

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
