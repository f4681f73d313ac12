#include "engine/render/particle_emitter.hpp"

#include "engine/render/render_enum_names.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

namespace {

// Each emitter gets its own random sequence, the same from run to run for the same creation order.
uint32_t NextSeed() {
  static uint32_t counter = 0;
  return 0x9E3779B9u * ++counter;
}

// Keys spread evenly from birth (0) to death (1); a single key holds for the whole life.
template <class Key, class Value>
std::vector<Key> EvenlySpreadKeys(const std::vector<Value>& values) {
  std::vector<Key> keys(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const float t = values.size() > 1 ? static_cast<float>(i) / static_cast<float>(values.size() - 1) : 0.0f;
    keys[i] = {t, values[i]};
  }
  return keys;
}

}  // namespace

void ParticleEmitter::Reflect(Reflector<ParticleEmitter>& r) {
  r.Field("playOnAwake", &ParticleEmitter::playOnAwake)
      .Field("duration", &ParticleEmitter::duration)
      .Field("looping", &ParticleEmitter::looping)
      .Field("prewarm", &ParticleEmitter::prewarm)
      .Field("rate", &ParticleEmitter::rate)
      .Min(0)
      .Field("bursts", &ParticleEmitter::bursts)
      .Field("lifetimeMin", &ParticleEmitter::lifetimeMin)
      .Field("lifetimeMax", &ParticleEmitter::lifetimeMax)
      .Field("speedMin", &ParticleEmitter::speedMin)
      .Field("speedMax", &ParticleEmitter::speedMax)
      .Field("spreadAngle", &ParticleEmitter::spreadAngle)
      .Field("direction", &ParticleEmitter::direction)
      .Field("shapeRadius", &ParticleEmitter::shapeRadius)
      .Field("sizeMin", &ParticleEmitter::sizeMin)
      .Field("sizeMax", &ParticleEmitter::sizeMax)
      .Field("startColor", &ParticleEmitter::startColor)
      .Field("sizeOverLife", &ParticleEmitter::sizeOverLife)
      .Field("colorOverLife", &ParticleEmitter::colorOverLife)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("drag", &ParticleEmitter::drag)
      .Field("simulationSpace", &ParticleEmitter::simulationSpace)
      .Field("blend", &ParticleEmitter::blend)
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Min(0)
      .Field("stretch", &ParticleEmitter::stretch)
      .Property("isPlaying", &ParticleEmitter::isPlaying,
                static_cast<void (ParticleEmitter::*)(bool)>(nullptr))
      .Property("particleCount", &ParticleEmitter::particleCount,
                static_cast<void (ParticleEmitter::*)(int)>(nullptr))
      .Op("Play", &ParticleEmitter::Play)
      .Op("Stop", &ParticleEmitter::Stop)
      .Op("Clear", &ParticleEmitter::Clear)
      .Op("Emit", &ParticleEmitter::Emit);
}

ParticleEmitter::ParticleEmitter() {
  ParticleSettings settings;
  settings.seed = NextSeed();
  simulator_ = ParticleSimulator(settings);
}

void ParticleEmitter::OnEnable() {
  RenderRegistry::Join(RenderRegistry::Instance().emitters, this);
  if (playOnAwake) PlaySelf();
}

void ParticleEmitter::OnDisable() {
  RenderRegistry::Leave(RenderRegistry::Instance().emitters, this);
  // A hidden effect neither runs nor keeps its particles: shown again, it starts afresh.
  simulator_.Stop(true);
}

void ParticleEmitter::SyncSettings() {
  ParticleSettings& s = simulator_.settings();
  s.duration = duration;
  s.looping = looping;
  s.prewarm = prewarm;
  s.rate = rate;
  s.bursts.resize(bursts.size());
  for (size_t i = 0; i < bursts.size(); ++i) s.bursts[i] = {bursts[i].x, static_cast<int>(bursts[i].y)};
  s.lifetimeMin = lifetimeMin;
  s.lifetimeMax = lifetimeMax;
  s.speedMin = speedMin;
  s.speedMax = speedMax;
  s.spreadAngle = spreadAngle;
  s.direction = direction;
  s.shapeRadius = shapeRadius;
  s.sizeMin = sizeMin;
  s.sizeMax = sizeMax;
  s.startColor = startColor;
  s.sizeOverLife = EvenlySpreadKeys<ParticleSizeKey>(sizeOverLife);
  s.colorOverLife = EvenlySpreadKeys<ParticleColorKey>(colorOverLife);
  s.gravity = gravity;
  s.drag = drag;
  s.space = simulationSpace;
  s.blend = blend;
  s.maxParticles = maxParticles;
  s.stretch = stretch;
}

void ParticleEmitter::PlaySelf() {
  SyncSettings();
  simulator_.Play(transform().localToWorldMatrix());
}

void ParticleEmitter::StopSelf() {
  simulator_.Stop();
}

void ParticleEmitter::Play() {
  for (ParticleEmitter* e : gameObject().GetComponentsInChildren<ParticleEmitter>()) e->PlaySelf();
}

void ParticleEmitter::Stop() {
  for (ParticleEmitter* e : gameObject().GetComponentsInChildren<ParticleEmitter>(true)) e->StopSelf();
}

void ParticleEmitter::Clear() {
  for (ParticleEmitter* e : gameObject().GetComponentsInChildren<ParticleEmitter>(true))
    e->simulator_.Clear();
}

void ParticleEmitter::Emit(int count) {
  SyncSettings();
  simulator_.Emit(count, transform().localToWorldMatrix());
}

void ParticleEmitter::Simulate(float dt) {
  if (!simulator_.isAlive()) return;
  SyncSettings();
  simulator_.Simulate(dt, transform().localToWorldMatrix());
}

}  // namespace fc
