/*
 * Reduces a camera and a scene to something two frames can be compared by. Exact values are folded
 * into one hash, while floats go into a list measured in steps, and LooksLike checks the hash
 * first and then the list entry by entry. Entries are matched by position alone, so both
 * signatures must be mixed in the same order, starting from Clear or a new object.
 */
#include "engine/render/frame_signature.hpp"

#include <cmath>

#include "engine/render/camera_view.hpp"
#include "engine/render/particle_simulator.hpp"
#include "engine/render/scene_draw.hpp"

namespace fc {

namespace {

// A millimetre in the world, a thousandth of a unit vector, half a step of an 8-bit color channel.
constexpr float kPlace = 1e-3f;
constexpr float kTurn = 1e-4f;
constexpr float kColor = 1.0f / 512.0f;

}  // namespace

void FrameSignature::Mix(uint64_t value) {
  hash_ = Fnv1aWord(hash_, value);
}

void FrameSignature::Clear() {
  hash_ = kEmpty;
  steps_.clear();
}

// Dividing by the step lets one threshold of 1.0 serve all kinds of value. With a step of 0.001,
// 2.0 is stored as 2000 and 2.0004 as about 2000.4, which still match; 2.002 is about 2002 and
// does not.
void FrameSignature::Mix(float value, float step) {
  steps_.push_back(static_cast<double>(value) / static_cast<double>(step));
}

bool FrameSignature::LooksLike(const FrameSignature& drawn) const {
  // The equal sizes also keep the loop below within drawn's list.
  if (hash_ != drawn.hash_ || steps_.size() != drawn.steps_.size()) return false;
  for (size_t i = 0; i < steps_.size(); ++i)
    // A NaN is never like anything, so a broken value is drawn rather than hidden.
    if (!(std::fabs(steps_[i] - drawn.steps_[i]) < 1.0)) return false;
  return true;
}

void FrameSignature::Mix(const glm::vec3& v, float step) {
  for (int i = 0; i < 3; ++i) Mix(v[i], step);
}

void FrameSignature::Mix(const glm::vec4& v, float step) {
  for (int i = 0; i < 4; ++i) Mix(v[i], step);
}

// Compared by component, so q and -q count as different although they are the same rotation; that
// costs a redraw but hides no change.
void FrameSignature::Mix(const glm::quat& q, float step) {
  Mix(glm::vec4(q.x, q.y, q.z, q.w), step);
}

void FrameSignature::Mix(const glm::mat4& m, float step) {
  for (int c = 0; c < 4; ++c) Mix(m[c], step);
}

void FrameSignature::Mix(const CameraView& camera) {
  Mix(camera.position, kPlace);
  Mix(camera.rotation, kTurn);
  Mix(camera.orthographic ? 1u : 0u);
  Mix(camera.fieldOfView, kTurn);
  Mix(camera.orthographicSize, kPlace);
  Mix(camera.nearClip, kPlace);
  Mix(camera.farClip, kPlace);
  Mix(camera.cullingMask);
  Mix(static_cast<uint64_t>(camera.clear));
  Mix(camera.clearColor, kColor);
  Mix(camera.skyTop, kColor);
  Mix(camera.skyHorizon, kColor);
  Mix(camera.skyBottom, kColor);
  Mix(camera.viewport, kTurn);
  // Tells which target it is, not what has been drawn into it.
  Mix(reinterpret_cast<uintptr_t>(camera.target));
  Mix(camera.fog ? 1u : 0u);
  Mix(camera.shadows ? 1u : 0u);
}

void FrameSignature::Mix(const SceneDraw& scene) {
  // The count goes into the hash, so an added or removed item is a difference by itself.
  Mix(scene.items.size());
  for (const DrawItem& item : scene.items) {
    // Packs three values into one word: shadows in bit 0, layer in bits 1 to 5, mesh from bit 8.
    // Mesh 3 on layer 2 with shadows is 768 + 4 + 1 = 773.
    Mix(static_cast<uint64_t>(item.mesh) << 8 | static_cast<uint64_t>(item.layer & 31) << 1 |
        (item.castShadows ? 1u : 0u));
    Mix(item.world, kPlace);
    Mix(item.material.color, kColor);
    Mix(item.material.emission, kColor);
    Mix(item.material.lit ? 1u : 0u);
  }
  Mix(scene.particles.size());
  for (const ParticleDraw& draw : scene.particles) {
    Mix(draw.emitterWorld, kPlace);
    Mix(static_cast<uint64_t>(draw.layer));
    if (draw.simulator == nullptr) continue;
    Mix(draw.simulator->particles().size());
    for (const ParticleSimulator::Particle& p : draw.simulator->particles()) {
      Mix(p.position, kPlace);
      Mix(p.size, kPlace);
      Mix(p.color, kColor);
    }
  }
  const Lighting& l = scene.lighting;
  Mix(l.sunDirection, kTurn);
  // The product is compared, so halving the color while doubling the intensity is no change.
  Mix(l.sunColor * l.sunIntensity, kColor);
  Mix(l.ambient, kColor);
  Mix(l.fog ? 1u : 0u);
  Mix(l.fogColor, kColor);
  Mix(l.fogStart, kPlace);
  Mix(l.fogEnd, kPlace);
  Mix(l.shadows ? 1u : 0u);
  Mix(static_cast<uint64_t>(l.shadowResolution));
  Mix(l.shadowDistance, kPlace);
  Mix(l.localLights.size());
  for (const LocalLight& light : l.localLights) {
    Mix(light.position, kPlace);
    Mix(light.direction, kTurn);
    Mix(light.color * light.intensity, kColor);
    Mix(light.range, kPlace);
    Mix(light.spotAngle, kTurn);
  }
}

}  // namespace fc
