#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/particle_settings.hpp"

namespace fc {

// The CPU half of a particle emitter: emission, motion and ageing. Stopping ends emission only; the
// particles already out live their lifetime, so a stopped emitter draws nothing once they have gone.
// Children are played and stopped by the owner of the emitter, which knows the scene tree.
class ParticleSimulator {
 public:
  struct Particle {
    // World space, or the emitter's own space when the settings say Local.
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float startSize;
    float size;
    glm::vec4 color;
  };

  explicit ParticleSimulator(ParticleSettings settings = {});

  const ParticleSettings& settings() const { return settings_; }
  // Changes take effect for particles emitted from now on.
  ParticleSettings& settings() { return settings_; }

  // Starts a new cycle (pre-warmed when the settings ask) at the emitter's current pose.
  void Play(const glm::mat4& emitterWorld);
  // Ends emission; with clear the live particles vanish at once.
  void Stop(bool clear = false);
  void Clear();
  // Emits count particles now, also while stopped.
  void Emit(int count, const glm::mat4& emitterWorld);
  // Advances by dt seconds of game time.
  void Simulate(float dt, const glm::mat4& emitterWorld);

  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still out.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

 private:
  // However many a setting asks for, one emitter holds at most this many particles: each costs a
  // billboard a frame.
  static constexpr int kMaxParticles = 10000;

  void Spawn(const glm::mat4& emitterWorld);
  // How many more particles fit now.
  int Room() const;
  void Step(float dt, const glm::mat4& emitterWorld);
  float Random(float low, float high);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::mt19937 random_;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
};

}  // namespace fc
