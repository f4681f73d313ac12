#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace fc {

enum class ParticleSpace { World, Local };
enum class ParticleBlend { Alpha, Additive };

struct ParticleBurst {
  // Seconds into each cycle of the emitter.
  float time = 0.0f;
  int count = 10;
};

// The tuning of one emitter: flames, smoke, water spray, rain, the wreck burst are all data of this kind.
// A ParticleEmitter holds one and data writes its fields under these names.
struct ParticleSettings {
  // Length of one cycle in seconds; a looping emitter starts the next when it ends.
  float duration = 5.0f;
  bool looping = true;
  // A looping emitter starts as if it had already run a whole cycle.
  bool prewarm = false;
  // Particles per second while emitting.
  float rate = 10.0f;
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1.0f;
  float lifetimeMax = 1.0f;
  float speedMin = 5.0f;
  float speedMax = 5.0f;
  // Particles leave within this half-angle (degrees) of the emitter's axis; 180 sprays every way.
  float spreadAngle = 25.0f;
  // Emission axis in the emitter's own space.
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  // Particles start anywhere in a sphere of this radius around the emitter.
  float shapeRadius = 0.0f;
  float sizeMin = 1.0f;
  float sizeMax = 1.0f;
  glm::vec4 startColor{1.0f};
  // Multipliers over the normalised age, keys spread evenly from birth (0) to death (1); a single key
  // holds for the whole life, and an empty curve means constant.
  std::vector<float> sizeOverLife;
  std::vector<glm::vec4> colorOverLife;
  // Multiplier of the world's gravity, 9.81 m/s^2 downwards.
  float gravity = 0.0f;
  // Fraction of the speed lost per second (air drag on smoke and spray).
  float drag = 0.0f;
  ParticleSpace simulationSpace = ParticleSpace::World;
  ParticleBlend blend = ParticleBlend::Alpha;
  int maxParticles = 1000;
  // Stretches each billboard along its velocity by this many seconds of travel (rain streaks); 0: round.
  float stretch = 0.0f;
  // The start of the emitter's random sequence; not data: each emitter draws its own.
  uint32_t seed = 1;
};

}  // namespace fc
