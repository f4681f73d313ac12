/*
 * Steps the particle simulator through fixed slices of time and checks the particles it holds,
 * then, with a GL context, the picture drawn from them. Play starts emission, Simulate moves time
 * on, Emit adds particles directly, and Stop ends emission while those already out go on ageing.
 * Settings pin a minimum to its maximum wherever chance would spoil a result worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/particle_simulator.hpp"
#include "gl_fixture.hpp"

namespace fc {
namespace {

const glm::mat4 kOrigin{1.0f};

// Runs whole steps until `seconds` are covered: 0.4 s at 0.02 makes 20 steps. The small margin
// keeps rounding in the summed `t` from adding one step more.
void Advance(ParticleSimulator& sim, float seconds, const glm::mat4& world = kOrigin, float step = 0.02f) {
  for (float t = 0.0f; t < seconds - 1e-4f; t += step) sim.Simulate(step, world);
}

TEST(ParticleSimulatorTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
  ParticleSettings settings;
  settings.rate = 50.0f;
  settings.lifetimeMin = settings.lifetimeMax = 0.5f;
  ParticleSimulator sim(settings);
  sim.Play(kOrigin);
  Advance(sim, 0.4f);
  EXPECT_NEAR(static_cast<int>(sim.particleCount()), 20, 1);
  // In the steady state a lifetime's worth of particles is out.
  Advance(sim, 1.0f);
  // A rate of 50 a second times a lifetime of 0.5 s leaves 25 out, however long it runs.
  EXPECT_NEAR(static_cast<int>(sim.particleCount()), 25, 1);
  for (const auto& p : sim.particles()) EXPECT_LT(p.age, 0.5f);
}

TEST(ParticleSimulatorTest, StopLetsParticlesLiveOutAndStopWithClearRemovesThem) {
  ParticleSettings settings;
  settings.rate = 100.0f;
  settings.lifetimeMin = settings.lifetimeMax = 1.0f;
  ParticleSimulator sim(settings);
  sim.Play(kOrigin);
  Advance(sim, 0.5f);
  sim.Stop();
  const size_t out = sim.particleCount();
  Advance(sim, 0.4f);
  EXPECT_EQ(sim.particleCount(), out) << "no new ones, none dead yet";
  EXPECT_TRUE(sim.isAlive());
  // Now 1.1 s have passed since Stop, more than the lifetime of 1 s, so even the particle born
  // last is dead. At 0.9 s the oldest could still have died, had it not been for the check coming
  // only 0.4 s after Stop.
  Advance(sim, 0.7f);
  EXPECT_EQ(sim.particleCount(), 0u);
  EXPECT_FALSE(sim.isAlive());

  sim.Play(kOrigin);
  Advance(sim, 0.2f);
  sim.Stop(true);
  EXPECT_EQ(sim.particleCount(), 0u);
}

TEST(ParticleSimulatorTest, BurstsFireOncePerCycleAndNonLoopingEmittersEnd) {
  ParticleSettings settings;
  settings.rate = 0.0f;
  settings.duration = 1.0f;
  settings.looping = false;
  settings.bursts = {{0.0f, 30}, {0.5f, 10}};
  settings.lifetimeMin = settings.lifetimeMax = 5.0f;
  ParticleSimulator sim(settings);
  sim.Play(kOrigin);
  Advance(sim, 0.1f);
  EXPECT_EQ(sim.particleCount(), 30u);
  Advance(sim, 1.5f);
  EXPECT_EQ(sim.particleCount(), 40u);
  EXPECT_FALSE(sim.isEmitting());

  sim.settings().looping = true;
  sim.Clear();
  sim.Play(kOrigin);
  // Cycles last 1 s, so 2.1 s hold the bursts of 30 at 0, 1 and 2 s and those of 10 at 0.5 and 1.5
  // s: 110 in all. The lifetime of 5 s keeps them out to be counted.
  Advance(sim, 2.1f);
  EXPECT_EQ(sim.particleCount(), 40u * 2 + 30u) << "three starts, two middles";
}

TEST(ParticleSimulatorTest, SpeedSpreadAndGravityShapeTheMotion) {
  ParticleSettings settings;
  settings.rate = 0.0f;
  settings.speedMin = settings.speedMax = 10.0f;
  settings.spreadAngle = 10.0f;
  settings.gravity = 1.0f;
  settings.lifetimeMin = settings.lifetimeMax = 10.0f;
  ParticleSimulator sim(settings);
  // The emitter's +Z points along world +X.
  const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  sim.Play(turned);
  sim.Emit(200, turned);
  // Checked before time moves on, because gravity would change both the speed and the direction.
  for (const auto& p : sim.particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 10.0f, 1e-3f);
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0)),
              std::cos(glm::radians(10.0f)) - 1e-4f);
  }
  Advance(sim, 1.0f, turned);
  float meanVy = 0.0f;
  for (const auto& p : sim.particles()) meanVy += p.velocity.y;
  meanVy /= static_cast<float>(sim.particleCount());
  // One second of gravity at scale 1 adds -9.81 to the vertical speed. The cone lies evenly about
  // the horizontal, so the starting vertical speeds nearly cancel over 200 particles.
  EXPECT_NEAR(meanVy, -9.81f, 0.3f);
}

TEST(ParticleSimulatorTest, LocalSpaceParticlesFollowTheEmitter) {
  ParticleSettings settings;
  settings.rate = 0.0f;
  settings.speedMin = settings.speedMax = 0.0f;
  settings.simulationSpace = ParticleSpace::Local;
  ParticleSimulator local(settings);
  // The same settings object is changed for the second simulator, so the test relies on the first
  // keeping the values it was built with.
  settings.simulationSpace = ParticleSpace::World;
  ParticleSimulator world(settings);
  const glm::mat4 start = glm::translate(glm::mat4(1.0f), {5, 0, 0});
  local.Emit(1, start);
  world.Emit(1, start);
  EXPECT_EQ(local.particles()[0].position, glm::vec3(0.0f)) << "kept in the emitter's space";
  EXPECT_EQ(world.particles()[0].position, glm::vec3(5, 0, 0));
}

TEST(ParticleSimulatorTest, SizeAndColorFollowTheirCurvesOverLife) {
  ParticleSettings settings;
  settings.rate = 0.0f;
  settings.lifetimeMin = settings.lifetimeMax = 1.0f;
  settings.sizeMin = settings.sizeMax = 2.0f;
  settings.sizeOverLife = {0.5f, 1.5f};
  settings.colorOverLife = {{1, 1, 1, 1}, {1, 0, 0, 0}};
  ParticleSimulator sim(settings);
  sim.Emit(1, kOrigin);
  // The size is the start size times the curve: 2 x 0.5 = 1 at birth, and 2 x 1 = 2 halfway, where
  // the curve from 0.5 to 1.5 reaches 1.
  EXPECT_FLOAT_EQ(sim.particles()[0].size, 1.0f);
  Advance(sim, 0.5f, kOrigin, 0.05f);
  EXPECT_NEAR(sim.particles()[0].size, 2.0f, 1e-3f);
  EXPECT_NEAR(sim.particles()[0].color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(sim.particles()[0].color.a, 0.5f, 1e-3f);
}

TEST(ParticleSimulatorTest, PrewarmStartsFullAndMaxParticlesCaps) {
  ParticleSettings settings;
  settings.rate = 100.0f;
  settings.duration = 2.0f;
  settings.lifetimeMin = settings.lifetimeMax = 1.0f;
  settings.prewarm = true;
  settings.maxParticles = 60;
  ParticleSimulator sim(settings);
  sim.Play(kOrigin);
  // Rate times lifetime would give 100 particles; the cap holds the prewarm to 60.
  EXPECT_EQ(sim.particleCount(), 60u);
  EXPECT_FLOAT_EQ(sim.time(), 0.0f);
}

// Settings far out of range cost no more than sane ones: the prewarm covers what can still be seen and
// an emitter never holds more than its cap, however high the rate or the burst.
TEST(ParticleSimulatorTest, HugeSettingsStayBounded) {
  ParticleSettings slow;
  slow.rate = 10.0f;
  // Stepping through this whole cycle would take hundreds of millions of steps, yet only the last
  // lifetime leaves particles: 10 a second for 1 s.
  slow.duration = 1e7f;
  slow.lifetimeMin = slow.lifetimeMax = 1.0f;
  slow.prewarm = true;
  ParticleSimulator prewarmed(slow);
  prewarmed.Play(kOrigin);
  EXPECT_NEAR(static_cast<int>(prewarmed.particleCount()), 10, 1);

  ParticleSettings flood;
  flood.rate = 1e9f;
  flood.maxParticles = 2000000000;
  flood.bursts = {{0.0f, 2000000000}};
  ParticleSimulator flooded(flood);
  flooded.Play(kOrigin);
  flooded.Simulate(0.02f, kOrigin);
  // The simulator has a limit of its own, 10000, that holds even when maxParticles asks for more.
  EXPECT_EQ(flooded.particleCount(), 10000u);
  Advance(flooded, 1.0f);
  EXPECT_EQ(flooded.particleCount(), 10000u);
}

class ParticleDrawTest : public testing::GlFixture {};

TEST_F(ParticleDrawTest, StoppedEmitterDrawsNothingOnceItsParticlesLivedOut) {
  ParticleSettings settings;
  settings.rate = 200.0f;
  settings.speedMin = settings.speedMax = 0.5f;
  settings.spreadAngle = 180.0f;
  settings.sizeMin = settings.sizeMax = 1.5f;
  settings.lifetimeMin = settings.lifetimeMax = 0.6f;
  settings.startColor = {1, 1, 1, 1};
  settings.blend = ParticleBlend::Additive;
  ParticleSimulator sim(settings);
  const glm::mat4 at = glm::translate(glm::mat4(1.0f), {0, 0, 5});
  sim.Play(at);
  Advance(sim, 0.3f, at);

  CameraView camera;
  camera.clear = CameraClear::Color;
  camera.clearColor = {0, 0, 0, 1};
  SceneDraw scene;
  // The scene holds a pointer to the simulator, so later calls of `brightest` draw its particles
  // as they are by then.
  scene.particles.push_back({&sim, at, 0});
  auto brightest = [&]() {
    renderer->BeginFrame(kWidth, kHeight);
    renderer->DrawScene(camera, scene);
    renderer->EndFrame();
    const Bitmap image = renderer->ReadScreen();
    int best = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) best = std::max(best, static_cast<int>(image.At(x, y).r));
    }
    return best;
  };
  EXPECT_GT(brightest(), 200);
  EXPECT_GT(renderer->stats().particles, 0);

  sim.Stop();
  Advance(sim, 0.3f, at);
  EXPECT_GT(brightest(), 100) << "the ones already out still live";
  // That makes 0.7 s since Stop, past the lifetime of 0.6 s, so only the black background is left.
  Advance(sim, 0.4f, at);
  EXPECT_EQ(brightest(), 0);
  EXPECT_EQ(renderer->stats().particles, 0);
}

}  // namespace
}  // namespace fc
