/*
 * Connects a particle simulator to a scene object: scene data and scripts edit settings, and the
 * simulator works on its own copy. SyncSettings refreshes that copy before each play, emit or
 * step, so an edit takes effect at the next of these. Play, Stop and Clear also reach the emitters
 * found through GetComponentsInChildren, while Emit and Simulate act on this one alone. The
 * emitter is in the render registry only while enabled.
 */
#include "engine/render/particle_emitter.hpp"

#include <cmath>
#include <limits>

#include "engine/render/render_enum_names.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

// A burst is written [time in the cycle, count].
template <>
struct FieldTraits<ParticleBurst> {
  static const char* TypeName() { return "burst"; }
  static Value ToValue(const ParticleBurst& b) {
    return Value::List{Value(static_cast<double>(b.time)), Value(static_cast<int64_t>(b.count))};
  }
  // The output is written only once both numbers pass: [0.5, 30] gives 30 particles at time 0.5,
  // while [0.5, 2.5] is refused and leaves it untouched.
  static bool FromValue(ParticleBurst& out, const Value& v) {
    glm::vec2 pair;
    if (!v.ToVec2(pair) || !CountFits(pair.y)) return false;
    out = {pair.x, static_cast<int>(pair.y)};
    return true;
  }
  static bool FromJson(ParticleBurst& out, const nlohmann::json& j, FieldLoader& l) {
    glm::vec2 pair;
    if (!data::ReadFloats(&pair.x, 2, 2, j, l, "a burst [time, count]")) return false;
    // The comma drops whatever Fail returns, so the function reports false either way.
    if (!CountFits(pair.y)) return l.Fail("a burst [time, count] with a whole count of 0 or more"), false;
    out = {pair.x, static_cast<int>(pair.y)};
    return true;
  }
  // Must pass before the cast to int, since converting a float that is out of range is undefined.
  // NaN fails the first comparison and infinity the second.
  static bool CountFits(float count) {
    return count >= 0.0f && count <= static_cast<float>(std::numeric_limits<int>::max() / 2) &&
           count == std::floor(count);
  }
};

namespace {

// Each emitter gets its own random sequence, the same from run to run for the same creation order.
uint32_t NextSeed() {
  static uint32_t counter = 0;
  // The multiplier is odd, so seeds don't repeat until the 32-bit counter wraps. The second
  // emitter gets 0x3C6EF372, the product cut to 32 bits.
  return 0x9E3779B9u * ++counter;
}

}  // namespace

void ParticleEmitter::Reflect(Reflector<ParticleEmitter>& r) {
  using S = ParticleSettings;
  // Fields inside settings are reached through two member pointers, so data names them flat,
  // without a "settings" level. The seed is not listed. isPlaying and particleCount pass a null in
  // the setter's place, cast to give it a type.
  r.Field("playOnAwake", &ParticleEmitter::playOnAwake)
      .Field("duration", &ParticleEmitter::settings, &S::duration)
      .Field("looping", &ParticleEmitter::settings, &S::looping)
      .Field("prewarm", &ParticleEmitter::settings, &S::prewarm)
      .Field("rate", &ParticleEmitter::settings, &S::rate)
      .Min(0)
      .Field("bursts", &ParticleEmitter::settings, &S::bursts)
      .Field("lifetimeMin", &ParticleEmitter::settings, &S::lifetimeMin)
      .Field("lifetimeMax", &ParticleEmitter::settings, &S::lifetimeMax)
      .Field("speedMin", &ParticleEmitter::settings, &S::speedMin)
      .Field("speedMax", &ParticleEmitter::settings, &S::speedMax)
      .Field("spreadAngle", &ParticleEmitter::settings, &S::spreadAngle)
      .Field("direction", &ParticleEmitter::settings, &S::direction)
      .Field("shapeRadius", &ParticleEmitter::settings, &S::shapeRadius)
      .Field("sizeMin", &ParticleEmitter::settings, &S::sizeMin)
      .Field("sizeMax", &ParticleEmitter::settings, &S::sizeMax)
      .Field("startColor", &ParticleEmitter::settings, &S::startColor)
      .Field("sizeOverLife", &ParticleEmitter::settings, &S::sizeOverLife)
      .Field("colorOverLife", &ParticleEmitter::settings, &S::colorOverLife)
      .Field("gravity", &ParticleEmitter::settings, &S::gravity)
      .Field("drag", &ParticleEmitter::settings, &S::drag)
      .Field("simulationSpace", &ParticleEmitter::settings, &S::simulationSpace)
      .Field("blend", &ParticleEmitter::settings, &S::blend)
      .Field("maxParticles", &ParticleEmitter::settings, &S::maxParticles)
      .Min(0)
      .Field("stretch", &ParticleEmitter::settings, &S::stretch)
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
  // Set before the simulator is built from settings. Later syncs copy the whole struct, so the
  // seed has to live here too.
  settings.seed = NextSeed();
  simulator_ = ParticleSimulator(settings);
}

void ParticleEmitter::OnEnable() {
  RenderRegistry::Join(RenderRegistry::Instance().emitters, this);
  // Starts this emitter only: Play would also start children whose own playOnAwake is false.
  if (playOnAwake) PlaySelf();
}

void ParticleEmitter::OnDisable() {
  RenderRegistry::Leave(RenderRegistry::Instance().emitters, this);
  // A hidden effect neither runs nor keeps its particles: shown again, it starts afresh.
  simulator_.Stop(true);
}

// Replaces the simulator's settings as a whole, so a value written straight into them is lost at
// the next sync.
void ParticleEmitter::SyncSettings() {
  // A copy into lists of the same length allocates nothing, so this is cheap enough for every frame.
  simulator_.settings() = settings;
}

void ParticleEmitter::PlaySelf() {
  SyncSettings();
  simulator_.Play(transform().localToWorldMatrix());
}

void ParticleEmitter::StopSelf() {
  // Passes no flag, unlike OnDisable, which also drops the particles.
  simulator_.Stop();
}

void ParticleEmitter::Play() {
  // Calls PlaySelf on each, because Play would walk the children again from every emitter found.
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
  // Emit may come before any Play, so the settings are brought up to date here as well.
  SyncSettings();
  simulator_.Emit(count, transform().localToWorldMatrix());
}

void ParticleEmitter::Simulate(float dt) {
  // An idle emitter leaves before the settings are copied and costs next to nothing per frame.
  if (!simulator_.isAlive()) return;
  SyncSettings();
  // The matrix is fetched anew at each step, so the simulator follows an object that moves.
  simulator_.Simulate(dt, transform().localToWorldMatrix());
}

}  // namespace fc
