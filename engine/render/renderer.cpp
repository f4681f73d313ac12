#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/hash.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/mesh_factory.hpp"
#include "engine/render/mesh_table.hpp"
#include "engine/render/noise_image.hpp"
#include "engine/render/particle_simulator.hpp"
#include "engine/render/post_process_volume.hpp"
#include "engine/render/render_log.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/shader_sources.hpp"
#include "engine/render/shadow_map.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/ui_renderer.hpp"

namespace fc {

namespace {

constexpr int kMaxLocalLights = 8;
// Per instance: world matrix, color, emission with the lit flag and the grain in w (0 unlit, 1 + grain lit).
constexpr int kInstanceFloats = 24;
// Per particle: centre and size, color, velocity and stretch.
constexpr int kParticleFloats = 12;

// The noise picture's size and its texture unit (the shadow map has unit 1).
constexpr int kNoiseSize = 128;
constexpr int kNoiseUnit = 2;

// Below this radius on screen, in pixels, an object is less than a pixel across and is left out.
constexpr float kSmallestRadiusPixels = 0.5f;

// How many pixels the radius of a mesh's bounding sphere takes at its distance from the camera;
// `pixelsPerUnit` is the screen's pixels per world unit at one unit of distance.
float RadiusOnScreen(const Bounds& local, const glm::mat4& world, const glm::vec3& eye, float pixelsPerUnit) {
  const glm::vec3 centre = glm::vec3(world * glm::vec4((local.min + local.max) * 0.5f, 1.0f));
  const glm::vec3 half = (local.max - local.min) * 0.5f;
  const glm::mat3 axes(world);
  const float radius =
      glm::length(axes[0] * half.x) + glm::length(axes[1] * half.y) + glm::length(axes[2] * half.z);
  const float distance = glm::length(centre - eye) - radius;
  if (distance <= 0.0f) return std::numeric_limits<float>::max();
  return radius * pixelsPerUnit / distance;
}

void WriteInstance(std::vector<float>& out, const DrawItem& item) {
  const float* m = glm::value_ptr(item.world);
  out.insert(out.end(), m, m + 16);
  const glm::vec4& c = item.material.color;
  const glm::vec3& e = item.material.emission;
  // NaN fails both comparisons and comes out 0.
  const float grain = item.material.grain > 0.0f ? std::min(item.material.grain, 1.0f) : 0.0f;
  const float tail[8] = {c.r, c.g, c.b, c.a, e.r, e.g, e.b, item.material.lit ? 1.0f + grain : 0.0f};
  out.insert(out.end(), tail, tail + 8);
}

}  // namespace

struct Renderer::Impl {
  struct MeshUniforms {
    int viewProjection, shadowMatrix, sunDirection, sunColor, ambient, lightCount, lightPosition, lightColor,
        lightDirection, cameraPosition, fog, fogColor, fogRange, shadows, shadowMap, noise;
  };

  struct PostUniforms {
    int color, depth, texel, clip, grading, grade, tint, vignette, dof, focus;
  };

  struct ParticleUniforms {
    int viewProjection, cameraRight, cameraUp, cameraPosition, additive, fog, fogColor, fogRange;
  };

  MeshTable meshes;
  GlShader meshShader;
  GlShader depthShader;
  GlShader skyShader;
  GlShader particleShader;
  GlShader postShader;
  PostUniforms post{};
  // A copy of the screen's picture and depth that the post-processing pass reads while it draws.
  RenderTarget postSource;
  MeshUniforms mesh{};
  ParticleUniforms particle{};
  int depthViewProjection = -1;
  int skyRayBasis = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skySun = -1, skySunColor = -1,
      skyCloudOffset = -1, skyClouds = -1, skyNoise = -1;
  uint32_t instanceBuffer = 0;
  uint32_t particleArray = 0;
  uint32_t particleBuffer = 0;
  uint32_t emptyArray = 0;
  RenderTarget screen;
  // Where screen cameras draw the world when the render scale is below 1; otherwise `screen` itself.
  RenderTarget world;
  float renderScale = 1.0f;
  bool scaled = false;
  bool worldComposed = false;
  ShadowMap shadowMap;
  // Soft tiling noise that lit surfaces' grain and the sky's clouds sample: a texture fetch costs far less
  // than noise worked out per pixel, and its mipmaps keep the fine speckle from shimmering far away.
  Texture noise;
  // The sun's depth of the casters that stood still, for as long as the light's view and they stay.
  ShadowMap stillShadows;
  struct StillCaster {
    uint64_t pose = 0;  // a hash of its mesh and place
    int stillFrames = 0;
  };
  // Every caster of the last frame by its id; one that has kept its pose kStillFrames goes in the
  // still map when that is next drawn.
  std::unordered_map<uint64_t, StillCaster> casterPoses;
  std::unordered_map<uint64_t, StillCaster> casterPosesNext;
  // What the still map holds: the casters' ids and poses, and the view it was drawn with.
  std::unordered_map<uint64_t, uint64_t> stillSet;
  glm::mat4 stillViewProjection{0.0f};
  glm::mat4 lastLightViewProjection{0.0f};
  uint32_t stillMask = 0;
  bool stillValid = false;
  const ShadowMap* sampledShadows = &shadowMap;
  static constexpr int kStillFrames = 30;
  UiRenderer ui;
  RenderStats stats;
  int requestedSamples = 0;
  bool ready = false;

  // Scratch lists reused every frame so that drawing allocates nothing in the steady state.
  std::vector<const DrawItem*> opaque;
  std::vector<const DrawItem*> blended;
  std::vector<const DrawItem*> casters;
  std::vector<const DrawItem*> stillCasters;
  std::vector<const DrawItem*> movingCasters;
  std::vector<float> instances;
  std::vector<float> particleData;
  std::vector<std::pair<float, size_t>> particleOrder;

  ~Impl();
  RenderTarget& worldTarget() { return scaled ? world : screen; }
  void DrawBatches(const std::vector<const DrawItem*>& items, bool merge);
  void UploadInstances(const std::vector<const DrawItem*>& items);
  void DrawShadows(const CameraView& camera, const SceneDraw& scene, const glm::mat4& lightViewProjection);
  // Draws `items` into `map`, over a copy of `under`'s depth or over a cleared one.
  void DrawCasters(const ShadowMap& map, const ShadowMap* under, std::vector<const DrawItem*>& items,
                   const glm::mat4& lightViewProjection);
  static uint64_t PoseOf(const DrawItem& item);
  void DrawSky(const CameraView& camera, const Lighting& lighting, float aspect);
  void DrawParticles(const CameraView& camera, const SceneDraw& scene, const glm::mat4& viewProjection);
  void SetMeshUniforms(const CameraView& camera, const Lighting& lighting, const glm::mat4& viewProjection,
                       const glm::mat4& shadowMatrix, bool shadows);
};

Renderer::Impl::~Impl() {
  GLuint id = instanceBuffer;
  if (id != 0) glDeleteBuffers(1, &id);
  id = particleBuffer;
  if (id != 0) glDeleteBuffers(1, &id);
  id = particleArray;
  if (id != 0) glDeleteVertexArrays(1, &id);
  id = emptyArray;
  if (id != 0) glDeleteVertexArrays(1, &id);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() = default;

bool Renderer::Init() {
  Impl& r = *impl_;
  if (!r.meshShader.Build("mesh", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment) ||
      !r.depthShader.Build("depth", ShaderSources::kDepthVertex, ShaderSources::kDepthFragment) ||
      !r.skyShader.Build("sky", ShaderSources::kSkyVertex, ShaderSources::kSkyFragment) ||
      !r.particleShader.Build("particle", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment) ||
      !r.postShader.Build("post", ShaderSources::kPostVertex, ShaderSources::kPostFragment) || !r.ui.Init()) {
    return false;
  }
  const GlShader& s = r.meshShader;
  r.mesh = {s.Location("uViewProjection"), s.Location("uShadowMatrix"), s.Location("uSunDirection"),
            s.Location("uSunColor"),       s.Location("uAmbient"),      s.Location("uLightCount"),
            s.Location("uLightPosition"),  s.Location("uLightColor"),   s.Location("uLightDirection"),
            s.Location("uCameraPosition"), s.Location("uFog"),          s.Location("uFogColor"),
            s.Location("uFogRange"),       s.Location("uShadows"),      s.Location("uShadowMap"),
            s.Location("uNoise")};
  const GlShader& p = r.particleShader;
  r.particle = {p.Location("uViewProjection"), p.Location("uCameraRight"), p.Location("uCameraUp"),
                p.Location("uCameraPosition"), p.Location("uAdditive"),    p.Location("uFog"),
                p.Location("uFogColor"),       p.Location("uFogRange")};
  const GlShader& q = r.postShader;
  r.post = {q.Location("uColor"),   q.Location("uDepth"), q.Location("uTexel"), q.Location("uClip"),
            q.Location("uGrading"), q.Location("uGrade"), q.Location("uTint"),  q.Location("uVignette"),
            q.Location("uDof"),     q.Location("uFocus")};
  r.depthViewProjection = r.depthShader.Location("uViewProjection");
  r.skyRayBasis = r.skyShader.Location("uRayBasis");
  r.skyTop = r.skyShader.Location("uTop");
  r.skyHorizon = r.skyShader.Location("uHorizon");
  r.skyBottom = r.skyShader.Location("uBottom");
  r.skySun = r.skyShader.Location("uSunDirection");
  r.skySunColor = r.skyShader.Location("uSunColor");
  r.skyCloudOffset = r.skyShader.Location("uCloudOffset");
  r.skyClouds = r.skyShader.Location("uClouds");
  r.skyNoise = r.skyShader.Location("uNoise");

  const std::vector<uint8_t> noise = MakeTilingNoise(kNoiseSize, 7);
  r.noise.Create(kNoiseSize, kNoiseSize, Texture::Format::R8, noise.data());
  glBindTexture(GL_TEXTURE_2D, r.noise.id());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLuint id = 0;
  glGenBuffers(1, &id);
  r.instanceBuffer = id;
  glGenVertexArrays(1, &id);
  r.emptyArray = id;
  glGenVertexArrays(1, &id);
  r.particleArray = id;
  glGenBuffers(1, &id);
  r.particleBuffer = id;
  glBindVertexArray(r.particleArray);
  glBindBuffer(GL_ARRAY_BUFFER, r.particleBuffer);
  for (GLuint location = 0; location < 3; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(
        location, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float),
        reinterpret_cast<const void*>(static_cast<uintptr_t>(location * 4 * sizeof(float))));
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);

  AddMesh("Box", MeshFactory::Box());
  AddMesh("Sphere", MeshFactory::Sphere());
  AddMesh("Cylinder", MeshFactory::Cylinder());
  AddMesh("Cone", MeshFactory::Cone());
  AddMesh("Capsule", MeshFactory::Capsule());
  AddMesh("Prism", MeshFactory::Prism());
  AddMesh("Plane", MeshFactory::Plane());
  AddMesh("Quad", MeshFactory::Quad());
  r.ready = true;
  return true;
}

MeshId Renderer::AddMesh(const std::string& name, const MeshData& mesh) {
  return impl_->meshes.Add(name, mesh);
}

MeshId Renderer::FindMesh(std::string_view name) const {
  return impl_->meshes.Find(name);
}

void Renderer::SetMsaaSamples(int requested) {
  if (requested == impl_->requestedSamples) return;
  impl_->requestedSamples = std::max(requested, 0);
  // Rebuilt at the next BeginFrame.
  impl_->screen.Destroy();
  impl_->world.Destroy();
}

int Renderer::msaaSamples() const {
  return impl_->worldTarget().samples();
}

void Renderer::SetRenderScale(float scale) {
  impl_->renderScale = std::clamp(scale, 0.25f, 1.0f);
}

float Renderer::renderScale() const {
  return impl_->scaled ? impl_->renderScale : 1.0f;
}

void Renderer::BeginFrame(int width, int height) {
  Impl& r = *impl_;
  r.stats = {};
  r.worldComposed = false;
  const int worldWidth = std::max(1, static_cast<int>(std::lround(width * r.renderScale)));
  const int worldHeight = std::max(1, static_cast<int>(std::lround(height * r.renderScale)));
  const bool scaled = worldWidth < width || worldHeight < height;
  // A scaled world is multisampled on its own; the screen then only takes the UI, which needs none.
  const int screenSamples = scaled ? 0 : r.requestedSamples;
  if (scaled != r.scaled) r.screen.Destroy();
  r.scaled = scaled;
  if (!r.screen.valid() || r.screen.width() != width || r.screen.height() != height) {
    if (!r.screen.Create(width, height, screenSamples)) return;
  }
  if (scaled) {
    if (!r.world.valid() || r.world.width() != worldWidth || r.world.height() != worldHeight ||
        r.world.samples() > r.requestedSamples) {
      if (!r.world.Create(worldWidth, worldHeight, r.requestedSamples)) {
        r.scaled = false;
        r.screen.Destroy();
        if (!r.screen.Create(width, height, r.requestedSamples)) return;
      }
    }
  } else if (r.world.valid()) {
    r.world.Destroy();
  }
  r.screen.Bind();
}

void Renderer::ApplyPostProcess(const PostProcessProfile& profile, float nearClip, float farClip) {
  Impl& r = *impl_;
  const RenderTarget& screen = r.worldTarget();
  if (!r.ready || !screen.valid()) return;
  const int w = screen.width();
  const int h = screen.height();
  if (!r.postSource.valid() || r.postSource.width() != w || r.postSource.height() != h) {
    if (!r.postSource.Create(w, h, 0, true)) return;
  }
  // Copying resolves multisampling too; depth is only needed for the depth of field.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.drawFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.postSource.drawFramebuffer());
  const GLbitfield copy = GL_COLOR_BUFFER_BIT | (profile.depthOfField ? GL_DEPTH_BUFFER_BIT : 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, copy, GL_NEAREST);
  screen.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  GlShader& shader = r.postShader;
  shader.Use();
  shader.Set(r.post.color, 0);
  shader.Set(r.post.depth, 1);
  shader.Set(r.post.texel, glm::vec2(1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h)));
  shader.Set(r.post.clip, glm::vec2(nearClip, farClip));
  shader.Set(r.post.grading, profile.colorGrading ? 1 : 0);
  shader.Set(r.post.grade, glm::vec3(profile.exposure, profile.contrast, profile.saturation));
  shader.Set(r.post.tint, glm::vec3(profile.tint));
  shader.Set(r.post.vignette, profile.vignette ? profile.vignetteIntensity : 0.0f);
  shader.Set(r.post.dof, profile.depthOfField ? 1 : 0);
  // The blur radius is given for 1080 lines and scales with the picture.
  shader.Set(r.post.focus, glm::vec3(profile.focusDistance, profile.focusRange,
                                     profile.blurRadius * static_cast<float>(h) / 1080.0f));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, r.postSource.depthTexture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, r.postSource.texture().id);
  glBindVertexArray(r.emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++r.stats.drawCalls;
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
}

void Renderer::BindScreen() {
  Impl& r = *impl_;
  if (r.scaled && !r.worldComposed && r.world.valid() && r.screen.valid()) {
    r.worldComposed = true;
    // Multisampled pixels cannot be scaled in one blit: resolve at the world's size, then scale up.
    r.world.Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.world.resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.screen.drawFramebuffer());
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, r.world.width(), r.world.height(), 0, 0, r.screen.width(), r.screen.height(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  r.screen.Bind();
}

UiRenderer& Renderer::ui() {
  return impl_->ui;
}

void Renderer::EndFrame() {
  impl_->screen.Resolve();
}

void Renderer::PresentToWindow() {
  const RenderTarget& screen = impl_->screen;
  if (!screen.valid()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.resolvedFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, screen.width(), screen.height(),
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Bitmap Renderer::ReadScreen() const {
  return impl_->screen.Read();
}

void Renderer::Finish() {
  glFinish();
}

int Renderer::width() const {
  return impl_->screen.width();
}
int Renderer::height() const {
  return impl_->screen.height();
}
const RenderStats& Renderer::stats() const {
  return impl_->stats;
}

void Renderer::DrawScene(const CameraView& camera, const SceneDraw& scene) {
  Impl& r = *impl_;
  if (!r.ready) return;
  const RenderTarget* target = camera.target != nullptr ? camera.target : &r.worldTarget();
  if (!target->valid()) return;
  target->Bind();
  const int x = static_cast<int>(std::lround(camera.viewport.x * target->width()));
  const int y = static_cast<int>(std::lround(camera.viewport.y * target->height()));
  const int w = std::max(1, static_cast<int>(std::lround(camera.viewport.z * target->width())));
  const int h = std::max(1, static_cast<int>(std::lround(camera.viewport.w * target->height())));
  const glm::mat4 viewProjection =
      camera.ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h)) * camera.ViewMatrix();
  const Frustum frustum(viewProjection);
  // Far and small things (road markings down the street, a window across the village) cost their
  // vertices and show nothing; an orthographic view keeps everything.
  const float pixelsPerUnit =
      camera.orthographic ? 0.0f
                          : static_cast<float>(h) * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);

  r.opaque.clear();
  r.blended.clear();
  for (const DrawItem& item : scene.items) {
    const MeshTable::Entry* entry = r.meshes.Get(item.mesh);
    if (entry == nullptr || (camera.cullingMask & (1u << (item.layer & 31))) == 0) continue;
    if (!frustum.Intersects(entry->bounds, item.world) ||
        (pixelsPerUnit > 0.0f &&
         RadiusOnScreen(entry->bounds, item.world, camera.position, pixelsPerUnit) < kSmallestRadiusPixels)) {
      ++r.stats.culledItems;
      continue;
    }
    ++r.stats.visibleItems;
    (item.material.color.a < 0.999f ? r.blended : r.opaque).push_back(&item);
  }

  const Lighting& lighting = scene.lighting;
  bool shadows = lighting.shadows && camera.shadows &&
                 r.shadowMap.Ensure(std::clamp(lighting.shadowResolution, 256, 4096));
  glm::mat4 lightViewProjection(1.0f);
  if (shadows) {
    lightViewProjection = ShadowMap::LightViewProjection(camera, lighting, lighting.shadowResolution);
    r.DrawShadows(camera, scene, lightViewProjection);
    target->Bind();
  }

  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (camera.clear) {
    case CameraClear::Color:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Sky:
      // The sky is drawn after the opaque world, only where nothing covers it.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Left-handed world seen through a Z-flipped view: outward faces turn clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  const glm::mat4 bias{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f};
  r.SetMeshUniforms(camera, lighting, viewProjection, bias * lightViewProjection, shadows);
  std::sort(r.opaque.begin(), r.opaque.end(),
            [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; });
  r.DrawBatches(r.opaque, true);
  // Before the blended things, which show the sky through them.
  if (camera.clear == CameraClear::Sky) {
    r.DrawSky(camera, scene.lighting, static_cast<float>(w) / static_cast<float>(h));
    r.meshShader.Use();
    glEnable(GL_CULL_FACE);
  }

  if (!r.blended.empty()) {
    // Farthest first, each on its own, so that overlapping glass and smoke blend in order.
    std::sort(r.blended.begin(), r.blended.end(), [&](const DrawItem* a, const DrawItem* b) {
      return glm::distance(glm::vec3(a->world[3]), camera.position) >
             glm::distance(glm::vec3(b->world[3]), camera.position);
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    r.DrawBatches(r.blended, false);
    glDepthMask(GL_TRUE);
  }

  r.DrawParticles(camera, scene, viewProjection);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void Renderer::Impl::SetMeshUniforms(const CameraView& camera, const Lighting& lighting,
                                     const glm::mat4& viewProjection, const glm::mat4& shadowMatrix,
                                     bool shadowsOn) {
  meshShader.Use();
  meshShader.Set(mesh.viewProjection, viewProjection);
  meshShader.Set(mesh.shadowMatrix, shadowMatrix);
  const glm::vec3 sun =
      glm::length(lighting.sunDirection) > 0.0f ? glm::normalize(lighting.sunDirection) : glm::vec3(0, -1, 0);
  meshShader.Set(mesh.sunDirection, sun);
  meshShader.Set(mesh.sunColor, lighting.sunColor * lighting.sunIntensity);
  meshShader.Set(mesh.ambient, lighting.ambient);
  meshShader.Set(mesh.cameraPosition, camera.position);
  meshShader.Set(mesh.fog, lighting.fog && camera.fog ? 1 : 0);
  meshShader.Set(mesh.fogColor, lighting.fogColor);
  meshShader.Set(mesh.fogRange, glm::vec2(lighting.fogStart, lighting.fogEnd));
  meshShader.Set(mesh.shadows, shadowsOn ? 1 : 0);
  meshShader.Set(mesh.shadowMap, 1);
  meshShader.Set(mesh.noise, kNoiseUnit);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn ? sampledShadows->texture() : 0);
  glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
  glBindTexture(GL_TEXTURE_2D, noise.id());
  glActiveTexture(GL_TEXTURE0);

  // The lights nearest the camera win when there are more than the shader takes.
  std::vector<const LocalLight*> lights;
  for (const LocalLight& light : lighting.localLights) {
    if (light.intensity > 0.0f && light.range > 0.0f) lights.push_back(&light);
  }
  if (lights.size() > kMaxLocalLights) {
    std::partial_sort(lights.begin(), lights.begin() + kMaxLocalLights, lights.end(),
                      [&](const LocalLight* a, const LocalLight* b) {
                        return glm::distance(a->position, camera.position) - a->range <
                               glm::distance(b->position, camera.position) - b->range;
                      });
    lights.resize(kMaxLocalLights);
  }
  glm::vec4 position[kMaxLocalLights];
  glm::vec4 color[kMaxLocalLights];
  glm::vec4 direction[kMaxLocalLights];
  for (size_t i = 0; i < lights.size(); ++i) {
    const LocalLight& light = *lights[i];
    position[i] = glm::vec4(light.position, light.range);
    const bool spot = light.spotAngle > 0.0f;
    const float outer = std::cos(glm::radians(std::min(light.spotAngle, 179.0f) * 0.5f));
    const float inner = std::cos(glm::radians(std::min(light.spotAngle, 179.0f) * 0.4f));
    color[i] = glm::vec4(light.color * light.intensity, spot ? outer : -2.0f);
    const glm::vec3 dir =
        glm::length(light.direction) > 0.0f ? glm::normalize(light.direction) : glm::vec3(0, 0, 1);
    direction[i] = glm::vec4(dir, inner);
  }
  const int count = static_cast<int>(lights.size());
  meshShader.Set(mesh.lightCount, count);
  meshShader.SetArray(mesh.lightPosition, position, count);
  meshShader.SetArray(mesh.lightColor, color, count);
  meshShader.SetArray(mesh.lightDirection, direction, count);
}

void Renderer::Impl::UploadInstances(const std::vector<const DrawItem*>& items) {
  instances.clear();
  for (const DrawItem* item : items) WriteInstance(instances, *item);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Orphan the old storage so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                  instances.data());
}

void Renderer::Impl::DrawBatches(const std::vector<const DrawItem*>& items, bool merge) {
  if (items.empty()) return;
  UploadInstances(items);
  size_t start = 0;
  while (start < items.size()) {
    size_t end = start + 1;
    if (merge) {
      while (end < items.size() && items[end]->mesh == items[start]->mesh) ++end;
    }
    const MeshTable::Entry* entry = meshes.Get(items[start]->mesh);
    glBindVertexArray(entry->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (GLuint column = 0; column < 6; ++column) {
      const size_t offset = (start * kInstanceFloats + column * 4) * sizeof(float);
      glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    }
    const GLsizei count = static_cast<GLsizei>(end - start);
    glDrawElementsInstanced(GL_TRIANGLES, entry->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += entry->indexCount / 3 * count;
    start = end;
  }
}

void Renderer::Impl::DrawShadows(const CameraView& camera, const SceneDraw& scene,
                                 const glm::mat4& lightViewProjection) {
  const Frustum lightFrustum(lightViewProjection);
  casters.clear();
  for (const DrawItem& item : scene.items) {
    if (!item.castShadows) continue;
    const MeshTable::Entry* entry = meshes.Get(item.mesh);
    if (entry == nullptr || (camera.cullingMask & (1u << (item.layer & 31))) == 0) continue;
    if (!lightFrustum.Intersects(entry->bounds, item.world)) continue;
    casters.push_back(&item);
  }
  stats.shadowCasters += static_cast<int>(casters.size());

  // Which casters have stood still, and whether the still map still shows exactly those that it holds:
  // one of them moved, gone or out of the light's view means drawing it again.
  casterPosesNext.clear();
  size_t held = 0;
  size_t newlyStill = 0;
  bool stillChanged = false;
  for (const DrawItem* item : casters) {
    if (item->id == 0) continue;
    const uint64_t pose = PoseOf(*item);
    auto last = casterPoses.find(item->id);
    const int frames =
        last != casterPoses.end() && last->second.pose == pose ? last->second.stillFrames + 1 : 0;
    casterPosesNext[item->id] = {pose, frames};
    auto in = stillSet.find(item->id);
    if (in != stillSet.end()) {
      if (in->second == pose)
        ++held;
      else
        stillChanged = true;
    } else if (frames >= kStillFrames) {
      ++newlyStill;
    }
  }
  // Casters that have come to rest since wait for the next redraw, unless they are many (the first
  // second of a world, a crowd that stopped).
  if (newlyStill > 8 && newlyStill * 4 > stillSet.size()) stillChanged = true;
  std::swap(casterPoses, casterPosesNext);
  const bool stillFits = stillValid && !stillChanged && held == stillSet.size() &&
                         stillViewProjection == lightViewProjection && stillMask == camera.cullingMask &&
                         stillShadows.resolution() == shadowMap.resolution();
  // A view that moved since the last frame (driving fast on a slow machine) may move again at once: then
  // everything is drawn as before, without building a still map that the next frame would throw away.
  const bool viewSettled = lightViewProjection == lastLightViewProjection;
  lastLightViewProjection = lightViewProjection;
  if (!stillFits) {
    stillSet.clear();
    stillCasters.clear();
    for (const DrawItem* item : casters) {
      if (!viewSettled) break;
      auto it = casterPoses.find(item->id);
      if (item->id != 0 && it != casterPoses.end() && it->second.stillFrames >= kStillFrames) {
        stillSet[item->id] = it->second.pose;
        stillCasters.push_back(item);
      }
    }
    stillValid = !stillCasters.empty() && stillShadows.Ensure(shadowMap.resolution());
    stillViewProjection = lightViewProjection;
    stillMask = camera.cullingMask;
    if (stillValid) {
      DrawCasters(stillShadows, nullptr, stillCasters, lightViewProjection);
      ++stats.stillShadowRedraws;
    }
  }
  movingCasters.clear();
  for (const DrawItem* item : casters)
    if (!stillValid || stillSet.find(item->id) == stillSet.end()) movingCasters.push_back(item);
  // With nothing moving the still map is the sun's whole view.
  if (stillValid && movingCasters.empty()) {
    sampledShadows = &stillShadows;
    return;
  }
  sampledShadows = &shadowMap;
  DrawCasters(shadowMap, stillValid ? &stillShadows : nullptr, movingCasters, lightViewProjection);
}

uint64_t Renderer::Impl::PoseOf(const DrawItem& item) {
  // Over the mesh, layer and the matrix's bits: any change at all is a move.
  uint64_t h = Fnv1a(&item.mesh, sizeof item.mesh);
  h = Fnv1a(&item.layer, sizeof item.layer, h);
  return Fnv1a(&item.world, sizeof item.world, h);
}

void Renderer::Impl::DrawCasters(const ShadowMap& map, const ShadowMap* under,
                                 std::vector<const DrawItem*>& items, const glm::mat4& lightViewProjection) {
  std::sort(items.begin(), items.end(),
            [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; });
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (under != nullptr) {
    map.CopyFrom(*under);
  } else {
    map.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // The sun's view is not mirrored, so outward faces turn counter-clockwise there. Drawing back faces
  // only keeps lit surfaces from shadowing themselves.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depthShader.Use();
  depthShader.Set(depthViewProjection, lightViewProjection);
  DrawBatches(items, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
}

void Renderer::Impl::DrawSky(const CameraView& camera, const Lighting& lighting, float aspect) {
  // At the far plane, where the depth is still cleared: a pixel the world covers is never shaded twice.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // Columns map (ndc x, ndc y, 1) to a world-space view ray; an orthographic camera looks one way only.
  const glm::mat3 turn = glm::mat3_cast(camera.rotation);
  glm::mat3 basis(0.0f);
  if (camera.orthographic) {
    basis[2] = turn[2];
  } else {
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    basis = glm::mat3(turn[0] * tanY * aspect, turn[1] * tanY, turn[2]);
  }
  skyShader.Use();
  glUniformMatrix3fv(skyRayBasis, 1, GL_FALSE, glm::value_ptr(basis));
  skyShader.Set(skyTop, camera.skyTop);
  skyShader.Set(skyHorizon, camera.skyHorizon);
  skyShader.Set(skyBottom, camera.skyBottom);
  const glm::vec3 sun =
      glm::length(lighting.sunDirection) > 0.0f ? glm::normalize(lighting.sunDirection) : glm::vec3(0, -1, 0);
  skyShader.Set(skySun, sun);
  skyShader.Set(skySunColor, lighting.sunColor * std::min(lighting.sunIntensity, 1.5f));
  // The clouds stand far above; moving under them shifts them a little, a sense of distance.
  skyShader.Set(skyCloudOffset, glm::vec2(camera.position.x, camera.position.z) * 0.0001f);
  // NaN fails the comparison and comes out clear.
  skyShader.Set(skyClouds, camera.skyClouds > 0.0f ? std::min(camera.skyClouds, 1.0f) : 0.0f);
  skyShader.Set(skyNoise, kNoiseUnit);
  glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
  glBindTexture(GL_TEXTURE_2D, noise.id());
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
}

void Renderer::Impl::DrawParticles(const CameraView& camera, const SceneDraw& scene,
                                   const glm::mat4& viewProjection) {
  if (scene.particles.empty()) return;
  const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
  const Lighting& lighting = scene.lighting;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  particleShader.Use();
  particleShader.Set(particle.viewProjection, viewProjection);
  particleShader.Set(particle.cameraRight, right);
  particleShader.Set(particle.cameraUp, up);
  particleShader.Set(particle.cameraPosition, camera.position);
  particleShader.Set(particle.fog, lighting.fog && camera.fog ? 1 : 0);
  particleShader.Set(particle.fogColor, lighting.fogColor);
  particleShader.Set(particle.fogRange, glm::vec2(lighting.fogStart, lighting.fogEnd));
  glBindVertexArray(particleArray);
  for (const ParticleDraw& draw : scene.particles) {
    if (draw.simulator == nullptr || draw.simulator->particleCount() == 0) continue;
    if ((camera.cullingMask & (1u << (draw.layer & 31))) == 0) continue;
    const ParticleSettings& settings = draw.simulator->settings();
    const auto& list = draw.simulator->particles();
    const bool local = settings.simulationSpace == ParticleSpace::Local;
    const bool additive = settings.blend == ParticleBlend::Additive;
    const glm::mat3 turn(draw.emitterWorld);
    particleOrder.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      const glm::vec3 p =
          local ? glm::vec3(draw.emitterWorld * glm::vec4(list[i].position, 1.0f)) : list[i].position;
      particleOrder.push_back({glm::distance(p, camera.position), i});
    }
    // Additive light needs no order; blended smoke is drawn farthest first.
    if (!additive) {
      std::sort(particleOrder.begin(), particleOrder.end(),
                [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    particleData.clear();
    for (const auto& [distance, index] : particleOrder) {
      const ParticleSimulator::Particle& p = list[index];
      const glm::vec3 position =
          local ? glm::vec3(draw.emitterWorld * glm::vec4(p.position, 1.0f)) : p.position;
      const glm::vec3 velocity = local ? turn * p.velocity : p.velocity;
      const float v[kParticleFloats] = {position.x, position.y, position.z, p.size,
                                        p.color.r,  p.color.g,  p.color.b,  p.color.a,
                                        velocity.x, velocity.y, velocity.z, settings.stretch};
      particleData.insert(particleData.end(), v, v + kParticleFloats);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData.size() * sizeof(float)),
                 particleData.data(), GL_STREAM_DRAW);
    particleShader.Set(particle.additive, additive ? 1 : 0);
    if (additive) {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const GLsizei count = static_cast<GLsizei>(particleOrder.size());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.drawCalls;
    stats.particles += count;
    stats.triangles += 2 * count;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace fc
