/*
 * Takes a frame from the enabled components to the window: it pumps window events, steps the
 * particle emitters and draws. OnRender adjusts the render scale and calls DrawFrame, which
 * gathers the scene, builds the camera views and records the UI, and only then compares a
 * signature of all this with that of the last drawn frame to decide whether to draw. Components
 * come from RenderRegistry, so disabled ones are not seen. The shared state lives in Impl; when
 * the window or the renderer cannot start, the renderer pointer stays null and OnRender,
 * Screenshot and FindTexture return early.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/canvas_drawer.hpp"
#include "engine/render/dev_overlay.hpp"
#include "engine/render/frame_signature.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/post_process_volume.hpp"
#include "engine/render/render_environment.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/ui_renderer.hpp"
#include "engine/runtime/runtime.hpp"

namespace fc {

struct RenderSystem::Impl {
  Runtime& engine;
  RenderSystem* owner = nullptr;
  RenderSystemOptions options;
  Window window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<TextRenderer> text;
  CanvasDrawer canvas;
  DevOverlay overlay;
  // Targets that cameras draw into, keyed by their targetTexture name. The map owns them; the
  // camera views of a frame hold only raw pointers to them.
  std::map<std::string, std::unique_ptr<RenderTarget>, std::less<>> renderTextures;
  std::map<std::string, Texture, std::less<>> sprites;
  // Names whose file was absent or gave an empty image. Nothing empties this list while the system
  // lives, so such a name costs one disk access and is not tried again.
  std::vector<std::string> missingSprites;
  SceneDraw scene;
  std::vector<Camera*> cameras;
  RenderStats stats;
  RenderFrameCost cost;
  RenderScaleController scale;
  // Busy time from ReportFrameHeldBack, waiting for the next OnRender that draws. That call takes
  // the larger of it and the measured work, then sets it back to zero; a skipped frame leaves it
  // in place.
  double heldBackSeconds = 0.0;
  int uiDrawCalls = 0;
  int uiQuads = 0;
  // What the last drawn frame showed, and when it was drawn (real time).
  bool everDrawn = false;
  bool skipDrawing = false;
  FrameSignature drawnSignature;
  FrameSignature signature;

  Impl(Runtime& e, RenderSystemOptions o) : engine(e), options(std::move(o)) {}
  void Gather();
  void RecordUi(int width, int height);
  // Draws the frame unless `onlyIfChanged` and it would look like the last one; true when drawn.
  bool DrawFrame(bool onlyIfChanged);
  RenderTarget* RenderTextureFor(const Camera& camera, bool& created);
};

RenderSystem::RenderSystem(Runtime& engine, RenderSystemOptions options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {
  // Both this pointer and the key listener's capture refer to the RenderSystem itself, so the
  // object must stay at its address.
  impl_->owner = this;
  impl_->window.SetKeyListener([this](std::string_view key) {
    if (key == "F3") impl_->overlay.visible = !impl_->overlay.visible;
    if (key == "PageUp") impl_->overlay.MoveSelection(-1);
    if (key == "PageDown") impl_->overlay.MoveSelection(1);
  });
  if (!impl_->window.Open(impl_->options.window)) {
    LogError("render", "no GL context; the game runs without drawing");
    return;
  }
  // Held in a local until Init succeeds, because available() tests nothing but whether
  // impl_->renderer is set.
  auto renderer = std::make_unique<Renderer>();
  if (!renderer->Init()) {
    LogError("render", "the GL context cannot run the renderer's shaders; the game runs without drawing");
    return;
  }
  impl_->renderer = std::move(renderer);
  impl_->text = std::make_unique<TextRenderer>();
  // Without a font the text renderer still exists, so RecordUi goes on recording the canvases;
  // only the failure is logged.
  if (!impl_->text->Init(impl_->options.fontDirs)) LogError("render", "no font found; texts will not show");
}

RenderSystem::~RenderSystem() {
  // GL objects go while their context is still current.
  impl_->window.MakeCurrent();
  impl_->renderTextures.clear();
  impl_->sprites.clear();
  impl_->text.reset();
  impl_->renderer.reset();
}

bool RenderSystem::available() const {
  return impl_->renderer != nullptr;
}

Window& RenderSystem::window() {
  return impl_->window;
}
Renderer* RenderSystem::renderer() {
  return impl_->renderer.get();
}
TextRenderer* RenderSystem::text() {
  return impl_->text.get();
}
CanvasDrawer& RenderSystem::canvas() {
  return impl_->canvas;
}
DevOverlay& RenderSystem::overlay() {
  return impl_->overlay;
}
const RenderStats& RenderSystem::stats() const {
  return impl_->stats;
}
const RenderFrameCost& RenderSystem::frameCost() const {
  return impl_->cost;
}
const RenderScaleController& RenderSystem::renderScale() const {
  return impl_->scale;
}
int RenderSystem::uiDrawCalls() const {
  return impl_->uiDrawCalls;
}
void RenderSystem::SkipDrawing(bool skip) {
  impl_->skipDrawing = skip;
}

void RenderSystem::ReportFrameHeldBack(double seconds) {
  impl_->heldBackSeconds = std::max(seconds, 0.0);
}

int RenderSystem::uiQuads() const {
  return impl_->uiQuads;
}

void RenderSystem::OnFrameBegin() {
  if (!impl_->window.isOpen()) return;
  if (!impl_->window.PumpEvents()) impl_->engine.application().RequestQuit();
}

// Does not test available(), so the emitters advance even on a machine that cannot draw.
void RenderSystem::OnAnimate() {
  const float dt = impl_->engine.time().deltaTime();
  for (ParticleEmitter* emitter : RenderRegistry::Instance().emitters) emitter->Simulate(dt);
}

void RenderSystem::OnRender() {
  if (!available()) return;
  Impl& r = *impl_;
  // The cost is reset so that the figures of an earlier frame do not linger. The scale controller
  // gets no sample either, so skipped frames do not count towards its window.
  if (r.skipDrawing) {
    r.cost = RenderFrameCost{};
    r.cost.renderScale = r.scale.scale();
    return;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  r.overlay.AddFrameTime(r.engine.time().unscaledDeltaTime());
  const Application& app = r.engine.application();
  // A positive fixed scale becomes both floor and ceiling and turns adapting off: 0.5 gives the
  // range 0.5..0.5 and a scale of 0.5. Zero or less leaves the range and the adapting to the
  // application's settings.
  const float fixed = r.options.fixedRenderScale;
  r.scale.SetRange(fixed > 0.0f ? fixed : app.renderScaleFloor, fixed > 0.0f ? fixed : app.renderScale);
  r.scale.SetAdaptive(fixed <= 0.0f && app.adaptiveRenderScale);
  // The last frame's work against the frame rate's budget; its wait for the frame cap is not work.
  const FrameTimings& last = r.engine.lastFrameTimings();
  const int target = r.engine.time().targetFrameRate;
  // At a target of 60 the budget is 1/60 s, about 16.7 ms, so 20 ms of work is a load of 1.2. If
  // the mean over 15 frames is 1.2, the scale is multiplied by sqrt(0.85 / 1.2), about 0.84,
  // within its range. A target of zero or less passes a budget of 0, for which Update returns the
  // scale unchanged.
  r.scale.Update(std::max(last.logicSeconds + last.physicsSeconds + last.renderSeconds, r.heldBackSeconds),
                 target > 0 ? 1.0 / target : 0.0);
  r.heldBackSeconds = 0.0;
  r.renderer->SetRenderScale(r.scale.scale());
  // An exposed window must be drawn again even when the scene looks the same, so this overrides
  // drawOnlyChanges for one frame.
  const bool exposed = r.window.TakeExposed();
  r.cost.drawn = r.DrawFrame(r.options.drawOnlyChanges && !exposed);
  const Clock::time_point drawn = Clock::now();
  // Swapping without having drawn would bring up a buffer that does not hold this frame, so an
  // unchanged frame leaves the window alone.
  if (r.cost.drawn) r.window.SwapBuffers();
  r.cost.drawSeconds = std::chrono::duration<double>(drawn - start).count();
  r.cost.swapSeconds = std::chrono::duration<double>(Clock::now() - drawn).count();
  r.cost.renderScale = r.renderer->renderScale();
}

void RenderSystem::OnSceneUnload(Scene&) {
  // Render textures belong to the cameras of the scene that goes; sprites stay for the next one.
  impl_->renderTextures.clear();
}

// Draws afresh, whatever the last frame looked like, so that the image shows the scene as it is
// now and not as it was when last drawn. No buffers are swapped here.
bool RenderSystem::Screenshot(const std::string& path) {
  if (!available()) {
    LogError("render", "screenshot " + path + ": rendering is not available on this machine");
    return false;
  }
  (void)impl_->DrawFrame(false);
  return impl_->renderer->ReadScreen().SavePng(path);
}

// Searches the cameras' render textures, then the loaded sprites, then the known failures, and
// last the disk, so a render texture hides a sprite of the same name. The name "ui/coin" is read
// from sprites/ui/coin.png under the assets directory. RecordUi passes this to the canvas as its
// lookup, so a sprite loads on first use; whatever cannot be found yields an empty handle.
TextureHandle RenderSystem::FindTexture(const std::string& name) {
  if (!available() || name.empty()) return {};
  if (auto it = impl_->renderTextures.find(name); it != impl_->renderTextures.end())
    return it->second->texture();
  if (auto it = impl_->sprites.find(name); it != impl_->sprites.end()) return it->second.handle();
  if (std::find(impl_->missingSprites.begin(), impl_->missingSprites.end(), name) !=
      impl_->missingSprites.end()) {
    return {};
  }
  const std::string path = impl_->engine.options().assetsDir + "/sprites/" + name + ".png";
  std::error_code error;
  // The overload with an error code does not throw on a file system error; such an error counts as
  // a file not found.
  if (!std::filesystem::is_regular_file(path, error)) {
    LogError("render", "sprite " + name + ": " + path + " not found");
    impl_->missingSprites.push_back(name);
    return {};
  }
  const Bitmap image = Bitmap::Load(path);
  if (image.empty()) {
    impl_->missingSprites.push_back(name);
    return {};
  }
  // The entry is made only after the image has loaded, since any entry in this map is taken as a
  // finished sprite by later lookups.
  Texture& texture = impl_->sprites[name];
  texture.CreateFromImage(image);
  return texture.handle();
}

// Reuses the target of that name while its size fits; otherwise a new one is built first and then
// replaces it, so a failed Create returns null and leaves the map as it was. The created flag
// makes DrawFrame fill a new target at once, whatever the camera's frameInterval.
RenderTarget* RenderSystem::Impl::RenderTextureFor(const Camera& camera, bool& created) {
  created = false;
  auto it = renderTextures.find(camera.targetTexture);
  // Sizes are clamped before the comparison below: a request for 8000 becomes 4096 and matches the
  // existing 4096 target, where the raw value would rebuild it every frame.
  const int w = std::clamp(camera.targetWidth, 1, 4096);
  const int h = std::clamp(camera.targetHeight, 1, 4096);
  if (it != renderTextures.end() && it->second->width() == w && it->second->height() == h)
    return it->second.get();
  auto target = std::make_unique<RenderTarget>();
  if (!target->Create(w, h)) return nullptr;
  created = true;
  RenderTarget* raw = target.get();
  renderTextures[camera.targetTexture] = std::move(target);
  return raw;
}

// Rebuilds the scene from nothing on each call, so a component disabled since the last frame
// leaves no trace. Clearing the vectors keeps their capacity for the next frame.
void RenderSystem::Impl::Gather() {
  RenderRegistry& registry = RenderRegistry::Instance();
  scene.items.clear();
  scene.particles.clear();
  Lighting& lighting = scene.lighting;
  lighting = Lighting{};
  lighting.localLights.clear();

  for (MeshRenderer* mr : registry.meshRenderers) {
    // The lookup runs only when the mesh name changes. The name is remembered even if no mesh is
    // found, so a missing mesh is logged once instead of every frame, and is not searched for
    // again until the name changes.
    if (mr->resolvedName != mr->mesh) {
      mr->resolvedName = mr->mesh;
      mr->resolvedMesh = renderer->FindMesh(mr->mesh);
      if (mr->resolvedMesh == kNoMesh)
        LogError("render", mr->gameObject().name + ": no mesh named " + mr->mesh);
    }
    if (mr->resolvedMesh == kNoMesh) continue;
    DrawItem item;
    item.mesh = mr->resolvedMesh;
    item.world = mr->transform().localToWorldMatrix();
    item.material.color = mr->color;
    item.material.emission = mr->emission;
    item.material.lit = mr->lit;
    item.material.grain = mr->grain;
    item.layer = mr->gameObject().layer;
    item.castShadows = mr->castShadows;
    // The component's address tells items apart and stays the same from frame to frame while the
    // component lives.
    item.id = reinterpret_cast<uintptr_t>(mr);
    scene.items.push_back(item);
  }
  for (ParticleEmitter* emitter : registry.emitters) {
    if (emitter->particleCount() == 0) continue;
    // The entry points at the emitter's simulator instead of copying the particles, so it must not
    // be used after the emitter is gone.
    scene.particles.push_back(
        {&emitter->simulator(), emitter->transform().localToWorldMatrix(), emitter->gameObject().layer});
  }

  const Light* sun = nullptr;
  for (Light* light : registry.lights) {
    if (light->type == LightType::Directional) {
      // Only the strongest directional light becomes the sun; the others are dropped. The strict
      // comparison lets the earlier one win a tie: of 0.8, 1.2 and 1.2, the second is chosen.
      if (sun == nullptr || light->intensity > sun->intensity) sun = light;
      continue;
    }
    LocalLight local;
    local.position = light->transform().position();
    local.direction = light->transform().forward();
    local.color = glm::vec3(light->color);
    local.intensity = light->intensity;
    local.range = light->range;
    // An angle of zero marks a light that is not a spot, whatever its spotAngle field holds.
    local.spotAngle = light->type == LightType::Spot ? light->spotAngle : 0.0f;
    lighting.localLights.push_back(local);
  }
  if (sun != nullptr) {
    lighting.sunDirection = sun->transform().forward();
    lighting.sunColor = glm::vec3(sun->color);
    lighting.sunIntensity = sun->intensity;
  } else {
    lighting.sunIntensity = 0.0f;
  }
  // Shadows need a sun, that sun's own flag and the application's setting; turning off any of them
  // is enough to lose them.
  lighting.shadows = sun != nullptr && sun->shadows && engine.application().shadows;
  if (!registry.environments.empty()) {
    const RenderEnvironment& env = *registry.environments.front();
    lighting.ambient = glm::vec3(env.ambientColor);
    lighting.fog = env.fog;
    lighting.fogColor = glm::vec3(env.fogColor);
    lighting.fogStart = env.fogStart;
    lighting.fogEnd = env.fogEnd;
  }
}

// Records the UI without drawing it: DrawFrame needs the recording's signature before it decides
// whether to draw, and submits it after the cameras.
void RenderSystem::Impl::RecordUi(int width, int height) {
  UiRenderer& ui = renderer->ui();
  // Text laid out before a clearing of the glyph atlas would show wrong glyphs: lay it out once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Compared again after Finish: an equal count means that no glyph moved during the layout. The
    // loop ends after the second pass in any case, so text that keeps overflowing the atlas cannot
    // hang the frame.
    const int resets = text != nullptr ? text->atlasResets() : 0;
    ui.Begin(width, height,
             UiRenderer::CanvasScale(width, height, options.referenceWidth, options.referenceHeight,
                                     options.match));
    if (text != nullptr) {
      auto lookup = [this](const std::string& name) { return owner->FindTexture(name); };
      // Both scenes at once: a kept overlay (the loading screen) sorts with the scene's canvases.
      std::vector<GameObject*> roots = engine.activeScene().roots();
      const std::vector<GameObject*>& kept = engine.persistentScene().roots();
      roots.insert(roots.end(), kept.begin(), kept.end());
      canvas.Draw(roots, ui, *text, lookup);
    }
    // The numbers shown are those of the last drawn frame, because this one's are stored only at
    // the end of DrawFrame.
    if (overlay.visible && text != nullptr)
      overlay.Draw(ui, *text, engine.activeScene().roots(), stats, uiDrawCalls, width, height);
    ui.Finish();
    if (text == nullptr || text->atlasResets() == resets) break;
  }
}

// When this returns false, stats, uiDrawCalls and uiQuads still describe the last drawn frame.
bool RenderSystem::Impl::DrawFrame(bool onlyIfChanged) {
  window.MakeCurrent();
  renderer->SetMsaaSamples(engine.application().antiAliasing);
  // A window without area counts as one pixel, which keeps zero out of the UI scale and the
  // renderer's sizes.
  const int width = std::max(window.width(), 1);
  const int height = std::max(window.height(), 1);
  Gather();

  // Sorting a copy leaves the registry in its order of enabling. The sort is stable, so cameras of
  // equal depth keep that order: a texture camera at depth 5 and screen cameras at 0 and -1 draw
  // as 5, -1, 0.
  cameras = RenderRegistry::Instance().cameras;
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    // Render textures first, so that screen cameras' UIs show this frame's picture.
    if (a->targetTexture.empty() != b->targetTexture.empty()) return !a->targetTexture.empty();
    return a->depth < b->depth;
  });
  const RenderEnvironment* env = RenderRegistry::Instance().environments.empty()
                                     ? nullptr
                                     : RenderRegistry::Instance().environments.front();
  std::vector<CameraView> views;
  // Runs parallel to cameras and views, index for index; true where the target was made in this
  // call.
  std::vector<bool> fresh;
  views.reserve(cameras.size());
  for (Camera* camera : cameras) {
    CameraView view = camera->View();
    // The environment's sky replaces what View set for every camera; without an environment each
    // view keeps its own.
    if (env != nullptr) {
      view.skyTop = glm::vec3(env->skyTop);
      view.skyHorizon = glm::vec3(env->skyHorizon);
      view.skyBottom = glm::vec3(env->skyBottom);
      view.skyClouds = env->skyClouds;
    }
    // Made before the UI is laid out, so that an image showing a camera's picture finds its texture.
    bool created = false;
    if (!camera->targetTexture.empty()) view.target = RenderTextureFor(*camera, created);
    views.push_back(view);
    fresh.push_back(created);
  }
  // A volume whose effects are all off is passed over, so a later one in the list can still apply.
  const PostProcessVolume* volume = nullptr;
  for (const PostProcessVolume* v : RenderRegistry::Instance().postProcessVolumes)
    if (v->HasEffects()) {
      volume = v;
      break;
    }
  RecordUi(width, height);

  signature.Clear();
  // Width fills the upper 32 bits and height the lower, so 1920 by 1080 and 1080 by 1920 give
  // different values.
  signature.Mix(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height));
  signature.Mix(static_cast<uint64_t>(engine.application().antiAliasing));
  signature.Mix(renderer->renderScale(), 1e-3f);
  signature.Mix(reinterpret_cast<uintptr_t>(volume));
  for (const CameraView& view : views) signature.Mix(view);
  signature.Mix(scene);
  signature.Mix(renderer->ui().Signature());
  // Until a first frame has been drawn there is nothing to compare with, so everDrawn forces that
  // one through.
  if (onlyIfChanged && everDrawn && signature.LooksLike(drawnSignature)) return false;
  everDrawn = true;
  // The new signature becomes the one to compare with next time; the old one is cleared at the top
  // of the next comparison.
  std::swap(drawnSignature, signature);

  renderer->BeginFrame(width, height);
  RenderStats total;
  auto addStats = [&total](const RenderStats& s) {
    total.drawCalls += s.drawCalls;
    total.triangles += s.triangles;
    total.particles += s.particles;
    total.visibleItems += s.visibleItems;
    total.culledItems += s.culledItems;
    total.shadowCasters += s.shadowCasters;
    total.stillShadowRedraws += s.stillShadowRedraws;
  };
  bool clearedScreen = false;
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (!cameras[i]->targetTexture.empty()) {
      // The target could not be created, so this camera draws nothing in this frame.
      if (views[i].target == nullptr) continue;
      // A texture camera may draw less often than the screen; between its frames the texture keeps
      // its last picture. A new texture is drawn at once, so it never shows garbage.
      const uint64_t interval = static_cast<uint64_t>(std::max(1, cameras[i]->frameInterval));
      // With an interval of 3 the camera draws at frame counts 0, 3, 6 and so on; values below 1
      // count as 1.
      if (!fresh[i] && engine.time().frameCount() % interval != 0) continue;
    } else {
      clearedScreen = true;
    }
    renderer->DrawScene(views[i], scene);
    addStats(renderer->stats());
  }
  if (clearedScreen) {
    // The effects run before the UI is submitted, so they do not touch it. The clip planes come
    // from the main camera, and without one the pass is left out.
    const Camera* main = Camera::main();
    if (volume != nullptr && main != nullptr)
      renderer->ApplyPostProcess(volume->profile, main->nearClipPlane, main->farClipPlane);
  } else {
    // No camera draws the screen: show black rather than last frame's leftovers.
    CameraView blank;
    blank.clear = CameraClear::Color;
    blank.clearColor = {0, 0, 0, 1};
    renderer->DrawScene(blank, SceneDraw{});
  }
  renderer->BindScreen();
  UiRenderer& ui = renderer->ui();
  // Draws what RecordUi recorded, after every camera, so the UI lies over the 3D picture.
  ui.Submit();
  uiDrawCalls = ui.drawCalls();
  uiQuads = ui.quads();
  // The UI's draw calls count towards the total; those of the blank scene above do not, as its
  // stats are not added.
  total.drawCalls += uiDrawCalls;
  renderer->EndFrame();
  if (!window.isOffscreen()) renderer->PresentToWindow();
  stats = total;
  return true;
}

}  // namespace fc
