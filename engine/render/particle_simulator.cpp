#include "engine/render/particle_simulator.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace fc {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kPrewarmStep = 1.0f / 30.0f;
// The longest stretch a prewarm simulates (300 steps).
constexpr float kMaxPrewarm = 10.0f;

// A curve of keys spread evenly over the life 0..1, sampled at t; `none` where it has no keys.
template <class V>
V SampleEvenly(const std::vector<V>& keys, float t, V none) {
  if (keys.empty()) return none;
  if (keys.size() == 1 || t <= 0.0f) return keys.front();
  if (t >= 1.0f) return keys.back();
  const float position = t * static_cast<float>(keys.size() - 1);
  const size_t i = std::min(static_cast<size_t>(position), keys.size() - 2);
  return glm::mix(keys[i], keys[i + 1], position - static_cast<float>(i));
}

float SampleSize(const std::vector<float>& keys, float t) {
  return SampleEvenly(keys, t, 1.0f);
}

glm::vec4 SampleColor(const std::vector<glm::vec4>& keys, float t) {
  return SampleEvenly(keys, t, glm::vec4(1.0f));
}

// Any unit vector perpendicular to axis.
glm::vec3 Perpendicular(const glm::vec3& axis) {
  const glm::vec3 other = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(glm::cross(axis, other));
}

}  // namespace

ParticleSimulator::ParticleSimulator(ParticleSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {}

void ParticleSimulator::Play(const glm::mat4& emitterWorld) {
  emitting_ = true;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  if (settings_.prewarm && settings_.looping) {
    // Only the end of a cycle can still be seen at its start: a particle born earlier than its longest
    // lifetime ago is gone. Simulating that last stretch gives the same picture as the whole cycle, and a
    // cycle of days cannot stall the load.
    const float duration = std::max(settings_.duration, 1e-3f);
    const float span =
        std::min({duration, std::max(settings_.lifetimeMin, settings_.lifetimeMax), kMaxPrewarm});
    time_ = duration - span;
    for (float t = 0.0f; t < span; t += kPrewarmStep) Step(kPrewarmStep, emitterWorld);
    time_ = 0.0f;
  }
}

void ParticleSimulator::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSimulator::Clear() {
  particles_.clear();
}

float ParticleSimulator::Random(float low, float high) {
  if (high <= low) return low;
  return std::uniform_real_distribution<float>(low, high)(random_);
}

int ParticleSimulator::Room() const {
  return std::max(0, std::min(settings_.maxParticles, kMaxParticles) - static_cast<int>(particles_.size()));
}

void ParticleSimulator::Emit(int count, const glm::mat4& emitterWorld) {
  // A burst of a billion is as many as there is room for, in as many passes.
  count = std::min(count, Room());
  for (int i = 0; i < count; ++i) Spawn(emitterWorld);
}

void ParticleSimulator::Spawn(const glm::mat4& emitterWorld) {
  if (Room() == 0) return;
  // A direction within the spread cone, uniform over the cap of the sphere.
  const glm::vec3 axis =
      glm::length(settings_.direction) > 0.0f ? glm::normalize(settings_.direction) : glm::vec3(0, 0, 1);
  const float spread = glm::radians(std::clamp(settings_.spreadAngle, 0.0f, 180.0f));
  const float cosTheta = Random(std::cos(spread), 1.0f);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Random(0.0f, glm::two_pi<float>());
  const glm::vec3 u = Perpendicular(axis);
  const glm::vec3 v = glm::cross(axis, u);
  const glm::vec3 localDir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
  glm::vec3 localPos(0.0f);
  if (settings_.shapeRadius > 0.0f) {
    const glm::vec3 offset{Random(-1, 1), Random(-1, 1), Random(-1, 1)};
    localPos = offset * settings_.shapeRadius * (1.0f / std::max(1.0f, glm::length(offset)));
  }
  const float speed = Random(settings_.speedMin, settings_.speedMax);

  Particle p{};
  if (settings_.simulationSpace == ParticleSpace::World) {
    p.position = glm::vec3(emitterWorld * glm::vec4(localPos, 1.0f));
    p.velocity = glm::normalize(glm::mat3(emitterWorld) * localDir) * speed;
  } else {
    p.position = localPos;
    p.velocity = localDir * speed;
  }
  p.age = 0.0f;
  p.lifetime = std::max(Random(settings_.lifetimeMin, settings_.lifetimeMax), 1e-3f);
  p.startSize = Random(settings_.sizeMin, settings_.sizeMax);
  p.size = p.startSize * SampleSize(settings_.sizeOverLife, 0.0f);
  p.color = settings_.startColor * SampleColor(settings_.colorOverLife, 0.0f);
  particles_.push_back(p);
}

void ParticleSimulator::Simulate(float dt, const glm::mat4& emitterWorld) {
  if (dt <= 0.0f) return;
  Step(dt, emitterWorld);
}

void ParticleSimulator::Step(float dt, const glm::mat4& emitterWorld) {
  // Age and move what is out first, so that particles born this step start at the emitter.
  glm::vec3 gravity{0.0f, -kGravity * settings_.gravity, 0.0f};
  if (settings_.simulationSpace == ParticleSpace::Local)
    gravity = glm::inverse(glm::mat3(emitterWorld)) * gravity;
  const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    const float t = p.age / p.lifetime;
    p.size = p.startSize * SampleSize(settings_.sizeOverLife, t);
    p.color = settings_.startColor * SampleColor(settings_.colorOverLife, t);
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  if (!emitting_) return;
  const float duration = std::max(settings_.duration, 1e-3f);
  const float start = time_;
  const float end = time_ + dt;
  for (const ParticleBurst& burst : settings_.bursts) {
    if (burst.time >= start && burst.time < end) Emit(burst.count, emitterWorld);
  }
  emitDebt_ += settings_.rate * dt;
  // What finds no room is never born, as before, but the count stays within an int however high the rate.
  const float room = static_cast<float>(Room());
  const int count = emitDebt_ >= room ? static_cast<int>(room) : static_cast<int>(emitDebt_);
  emitDebt_ = emitDebt_ >= room ? 0.0f : emitDebt_ - static_cast<float>(count);
  Emit(count, emitterWorld);
  time_ = end;
  if (time_ >= duration) {
    if (settings_.looping) {
      time_ = std::fmod(time_, duration);
      // Bursts at the very start of the next cycle fire as it begins.
      for (const ParticleBurst& burst : settings_.bursts) {
        if (burst.time < time_) Emit(burst.count, emitterWorld);
      }
    } else {
      emitting_ = false;
    }
  }
}

}  // namespace fc
