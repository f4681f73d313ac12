/*
 * Measures the renderer on a generated village with traffic, a fire and a mission HUD, drawn
 * offscreen at 1280x720. The fixture opens a window, starts the renderer on its context and builds
 * the scene once per benchmark run; each timed iteration then draws one frame and waits for it to
 * finish. One benchmark draws world and HUD together under several shadow and multisampling
 * settings. The other draws over an empty scene, with and without the HUD, so the difference
 * between its two runs is the HUD's cost.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/gl_probe.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/particle_simulator.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/ui_renderer.hpp"

namespace fc {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A village the size of a mission area: streets of houses with roofs and lit windows, trees, lamps with
// point lights, traffic cars built from parts, a burning house with flames and smoke.
struct Village {
  SceneDraw scene;
  // Owns the simulators that scene.particles refers to by raw pointer, so it must live as long as
  // the scene is drawn. Each one sits on the heap, so moving a Village leaves those pointers
  // valid.
  std::vector<std::unique_ptr<ParticleSimulator>> effects;
};

DrawItem Part(MeshId mesh, const glm::mat4& world, const glm::vec4& color,
              glm::vec3 emission = glm::vec3(0.0f)) {
  DrawItem item;
  item.mesh = mesh;
  item.world = world;
  item.material.color = color;
  item.material.emission = emission;
  return item;
}

// The scale applies first, then the yaw, then the move, so the scale is along the mesh's own axes
// and the turn is about its own origin.
glm::mat4 Place(const glm::vec3& at, const glm::vec3& scale, float yaw = 0.0f) {
  return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), yaw, glm::vec3(0, 1, 0)), scale);
}

Village BuildVillage(Renderer& renderer) {
  Village v;
  // The fixed seed gives the same village on each run. Every draw from it shifts the later ones,
  // so adding or reordering one changes the houses, trees and paint that follow, and with them the
  // item count.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const MeshId box = renderer.FindMesh("Box");
  const MeshId cone = renderer.FindMesh("Cone");
  const MeshId cylinder = renderer.FindMesh("Cylinder");
  const MeshId sphere = renderer.FindMesh("Sphere");
  const MeshId plane = renderer.FindMesh("Plane");
  v.scene.items.push_back(Part(plane, Place({0, 0, 0}, {40, 1, 40}), {0.35f, 0.55f, 0.3f, 1}));
  for (int street = -4; street <= 4; ++street) {
    v.scene.items.push_back(
        Part(box, Place({street * 40.0f, 0.02f, 0}, {8, 0.04f, 400}), {0.3f, 0.3f, 0.32f, 1}));
    for (int lot = -10; lot <= 10; ++lot) {
      for (int side : {-1, 1}) {
        // Houses stand 12 units either side of the street's centre line: street 0, side 1, lot 2
        // is at (12, 0, 36).
        const glm::vec3 at{street * 40.0f + side * 12.0f, 0.0f, lot * 18.0f};
        const float h = 4.0f + unit(random) * 5.0f;
        const glm::vec4 wall{0.6f + unit(random) * 0.3f, 0.5f + unit(random) * 0.3f, 0.4f, 1};
        // The box is centred on its position, so raising it by half its height puts its base on
        // the ground.
        v.scene.items.push_back(Part(box, Place(at + glm::vec3(0, h / 2, 0), {10, h, 12}), wall));
        v.scene.items.push_back(
            Part(cone, Place(at + glm::vec3(0, h + 1.5f, 0), {12, 3, 14}), {0.55f, 0.2f, 0.15f, 1}));
        // Three windows on the wall facing the street, hence -side. The wall is 5 units from the
        // house's centre and the panes are 0.1 thick, so a centre at 5.05 keeps them just outside
        // it. Each pane draws its own brightness.
        for (int w = 0; w < 3; ++w) {
          v.scene.items.push_back(
              Part(box, Place(at + glm::vec3(-side * 5.05f, h * 0.6f, -4.0f + w * 4.0f), {0.1f, 1.2f, 1.5f}),
                   {0.1f, 0.1f, 0.15f, 1}, glm::vec3(0.6f, 0.5f, 0.2f) * unit(random)));
        }
        // About half of the lots get a tree, set behind the house as seen from its street.
        if (unit(random) < 0.5f) {
          const glm::vec3 tree = at + glm::vec3(side * 7.5f, 0, 6.0f);
          v.scene.items.push_back(Part(cylinder, Place(tree + glm::vec3(0, 1.5f, 0), {0.4f, 1.5f, 0.4f}),
                                       {0.4f, 0.25f, 0.1f, 1}));
          v.scene.items.push_back(
              Part(sphere, Place(tree + glm::vec3(0, 4.0f, 0), {3.5f, 3.5f, 3.5f}), {0.2f, 0.5f, 0.2f, 1}));
        }
      }
      // Every third lot from -9 to 9 has a lamp: 7 on each of the 9 streets, so 63 lights before
      // the cars add 40 more.
      if (lot % 3 == 0) {
        const glm::vec3 lamp{street * 40.0f + 5.0f, 0.0f, lot * 18.0f};
        v.scene.items.push_back(
            Part(cylinder, Place(lamp + glm::vec3(0, 2.5f, 0), {0.15f, 2.5f, 0.15f}), {0.2f, 0.2f, 0.2f, 1}));
        v.scene.lighting.localLights.push_back(
            {lamp + glm::vec3(0, 5, 0), {0, -1, 0}, {1, 0.85f, 0.6f}, 1.0f, 12.0f, 0.0f});
      }
    }
  }
  // Traffic: forty cars of five parts each.
  for (int car = 0; car < 40; ++car) {
    // Cars cycle through the nine streets, and the step of 37 spreads them along z. Car 10 takes
    // street -3 and z 370 % 360 - 180 = -170, which puts it at x -118.
    const glm::vec3 at{((car % 9) - 4) * 40.0f + 2.0f, 0.0f, (car * 37 % 360) - 180.0f};
    const glm::vec4 paint{unit(random), unit(random), unit(random), 1};
    v.scene.items.push_back(Part(box, Place(at + glm::vec3(0, 0.8f, 0), {1.8f, 0.8f, 4.2f}), paint));
    v.scene.items.push_back(
        Part(box, Place(at + glm::vec3(0, 1.5f, -0.3f), {1.6f, 0.6f, 2.2f}), {0.2f, 0.3f, 0.4f, 1}));
    for (float wx : {-0.9f, 0.9f}) {
      for (float wz : {-1.4f, 1.4f}) {
        // The inner scale flattens the cylinder along its own axis before the quarter turn about z
        // lays that axis across the car. Scaling after the turn would flatten the wheel in the
        // wrong direction.
        v.scene.items.push_back(Part(
            cylinder,
            glm::rotate(Place(at + glm::vec3(wx, 0.4f, wz), {1, 1, 1}), glm::half_pi<float>(), {0, 0, 1}) *
                glm::scale(glm::mat4(1.0f), {0.8f, 0.15f, 0.8f}),
            {0.05f, 0.05f, 0.05f, 1}));
      }
    }
    // A headlight at the car's front, aimed ahead and slightly down. Unlike the lamps it has a
    // nonzero last value and twice their range value.
    v.scene.lighting.localLights.push_back(
        {at + glm::vec3(0, 0.8f, 2.2f), {0, -0.1f, 1}, {1, 1, 0.9f}, 2.0f, 25.0f, 50.0f});
  }
  // The fire: flames and smoke on the house ahead of the camera.
  ParticleSettings flames;
  flames.rate = 120;
  flames.lifetimeMin = 0.6f;
  flames.lifetimeMax = 1.0f;
  flames.speedMin = 2;
  flames.speedMax = 4;
  flames.direction = {0, 1, 0};
  flames.spreadAngle = 20;
  flames.sizeMin = 1.5f;
  flames.sizeMax = 2.5f;
  flames.startColor = {1, 0.5f, 0.1f, 0.9f};
  flames.colorOverLife = {{1, 1, 1, 1}, {1, 0.2f, 0, 0}};
  flames.blend = ParticleBlend::Additive;
  // Copied once the flames are set up, so the smoke keeps their direction, spread and speed; a
  // later change to one of those flame settings would not reach it.
  ParticleSettings smoke = flames;
  smoke.rate = 40;
  smoke.lifetimeMin = smoke.lifetimeMax = 4.0f;
  smoke.sizeMin = 3;
  smoke.sizeMax = 5;
  smoke.sizeOverLife = {0.5f, 2.0f};
  smoke.startColor = {0.2f, 0.2f, 0.2f, 0.6f};
  smoke.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
  smoke.blend = ParticleBlend::Alpha;
  // Above the house at street 0, side 1, lot 2. Its walls are at most 9 high, so the fire starts
  // at or over their top.
  const glm::mat4 site = glm::translate(glm::mat4(1.0f), {12, 9, 36});
  for (const ParticleSettings& s : {flames, smoke}) {
    auto sim = std::make_unique<ParticleSimulator>(s);
    sim->Play(site);
    // 150 steps of 1/30 s make 5 seconds, longer than the smoke's 4 second lifetime, so both
    // effects have reached their steady particle count before the first frame. Frame does not step
    // them again.
    for (int i = 0; i < 150; ++i) sim->Simulate(1.0f / 30.0f, site);
    v.scene.particles.push_back({sim.get(), site, 0});
    v.effects.push_back(std::move(sim));
  }
  return v;
}

// Moves 10 units along z per second of t while looking 12 degrees off level: t = 3 puts it at z
// 10.
CameraView ChaseCamera(float t) {
  CameraView camera;
  camera.position = {2.0f, 6.0f, -20.0f + t * 10.0f};
  camera.rotation = glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0));
  camera.farClip = 200.0f;
  camera.fieldOfView = 60.0f;
  return camera;
}

// The mission HUD: panels, buttons with icons, joystick, meters and a few lines of text.
void DrawHud(UiRenderer& ui, TextRenderer& text) {
  // The layout below reaches x 1900 on a 1280 wide frame, so its numbers are canvas units that
  // this scale brings down to pixels.
  ui.Begin(kWidth, kHeight, UiRenderer::CanvasScale(kWidth, kHeight));
  ui.DrawRect({20, 20, 520, 120}, {0, 0, 0, 0.45f}, 24);
  for (int i = 0; i < 3; ++i) ui.DrawRect({40.0f + i * 60, 40, 48, 48}, {1, 0.8f, 0.1f, 1}, 24);
  ui.DrawRect({1400, 20, 500, 60}, {0, 0, 0, 0.45f}, 30);
  ui.DrawRect({1410, 30, 300, 40}, {0.2f, 0.6f, 1.0f, 1}, 20);
  // Two rows of three: button 4 is at x 1630, y 830.
  for (int i = 0; i < 6; ++i)
    ui.DrawRect({1500.0f + (i % 3) * 130, 700.0f + (i / 3) * 130, 110, 110}, {1, 1, 1, 0.7f}, 55);
  UiQuad ring;
  ring.rect = {80, 700, 300, 300};
  ring.color = {1, 1, 1, 0.6f};
  // Half the side of the square, which turns it into a circle; the border makes it a ring.
  ring.cornerRadius = 150;
  ring.border = 8;
  ui.Draw(ring);
  ui.DrawRect({180, 800, 100, 100}, {1, 1, 1, 0.8f}, 50);
  TextStyle style;
  style.fontSize = 40;
  text.Draw(ui, "01:42", {40, 90, 300, 50}, style);
  style.fontSize = 30;
  text.Draw(ui, "Пожар на улице Лесной", {600, 30, 700, 40}, style);
  text.Draw(ui, "消防车已出发", {600, 80, 700, 40}, style);
  ui.End();
}

class RenderBench : public benchmark::Fixture {
 public:
  // The window comes first because the renderer needs its GL context, and the village last because
  // it looks its meshes up in the renderer.
  void SetUp(benchmark::State& state) override {
    if (!GlProbe::Available()) {
      state.SkipWithError("no GL context");
      return;
    }
    if (!window.Open(WindowSettings::Offscreen(1280, 720))) {
      state.SkipWithError("no offscreen context");
      return;
    }
    renderer = std::make_unique<Renderer>();
    if (!renderer->Init()) {
      state.SkipWithError("renderer did not start");
      return;
    }
    text = std::make_unique<TextRenderer>();
    (void)text->Init();
    village = BuildVillage(*renderer);
  }

  // Releases in the reverse order of SetUp, so the text and the renderer go while the window's
  // context still exists.
  void TearDown(benchmark::State&) override {
    village = {};
    text.reset();
    renderer.reset();
    window.Close();
  }

  void Frame(float t, bool scene, bool hud) {
    renderer->BeginFrame(kWidth, kHeight);
    if (scene) {
      renderer->DrawScene(ChaseCamera(t), village.scene);
    } else {
      // Without the world an empty scene is still drawn, so the HUD lands on a freshly cleared
      // screen and not on the previous frame.
      CameraView blank;
      blank.clear = CameraClear::Color;
      renderer->DrawScene(blank, SceneDraw{});
    }
    if (hud) DrawHud(renderer->ui(), *text);
    renderer->EndFrame();
    // GL queues its work, so without this wait the loop would time mostly the submission of
    // commands and not the drawing.
    renderer->Finish();
  }

  // The draw, triangle and visible counts are the renderer's figures after the last frame, not
  // sums or averages over the run.
  void Report(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["tris"] = renderer->stats().triangles;
    state.counters["visible"] = renderer->stats().visibleItems;
    state.counters["items"] = static_cast<double>(village.scene.items.size());
  }

  Window window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<TextRenderer> text;
  Village village;
};

// The whole frame as the player sees it: the village, traffic, the fire and the HUD.
BENCHMARK_DEFINE_F(RenderBench, VillageFrame)(benchmark::State& state) {
  // When there is no GL context or no window, SetUp stops before creating the renderer, yet the
  // benchmark library still runs this body.
  if (!renderer) return;
  village.scene.lighting.shadows = state.range(0) != 0;
  renderer->SetMsaaSamples(static_cast<int>(state.range(1)));
  float t = 0.0f;
  for (auto _ : state) {
    Frame(t, true, true);
    // A fixed step per iteration, whatever the frame took, so frame n shows the same view on a
    // fast machine and a slow one.
    t += 1.0f / 30.0f;
  }
  Report(state);
  // Read back from the renderer, so the report shows the sample count it holds and not just the
  // one asked for.
  state.counters["msaa"] = renderer->msaaSamples();
}
BENCHMARK_REGISTER_F(RenderBench, VillageFrame)
    ->ArgNames({"shadows", "msaa"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The UI pass alone over a cleared screen, to separate its cost from the world's.
BENCHMARK_DEFINE_F(RenderBench, HudOnly)(benchmark::State& state) {
  if (!renderer) return;
  const bool hud = state.range(0) != 0;
  for (auto _ : state) Frame(0.0f, false, hud);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["uiDraws"] = renderer->ui().drawCalls();
  state.counters["uiQuads"] = renderer->ui().quads();
}
BENCHMARK_REGISTER_F(RenderBench, HudOnly)
    ->ArgName("hud")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace fc
