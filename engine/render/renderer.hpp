#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/bitmap.hpp"
#include "engine/render/camera_view.hpp"
#include "engine/render/mesh_data.hpp"
#include "engine/render/render_stats.hpp"
#include "engine/render/scene_draw.hpp"

namespace fc {

class UiRenderer;
struct PostProcessProfile;

// Draws the world for one camera at a time into the screen's buffer or a render target: sky, opaque
// meshes batched by mesh, blended meshes back to front, particles. Needs a current GL context (a Window)
// for its whole life.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the programs and the built-in meshes ("Box", "Sphere", "Cylinder", "Cone", "Capsule",
  // "Plane", "Quad"). Logs and returns false when the context cannot run them.
  [[nodiscard]] bool Init();

  // Uploads a mesh under a name (replacing one of that name) and returns its id.
  MeshId AddMesh(const std::string& name, const MeshData& mesh);
  MeshId FindMesh(std::string_view name) const;

  // The multisample count the quality level asks for; the obtained count may be lower.
  void SetMsaaSamples(int requested);
  int msaaSamples() const;

  // The share (0.25..1) of the screen's resolution that screen cameras draw the world at; the picture is
  // scaled up to the screen before the UI goes on, which stays sharp. Takes effect at BeginFrame.
  void SetRenderScale(float scale);
  float renderScale() const;

  // Starts a frame at the window's drawable size and clears the counters.
  void BeginFrame(int width, int height);
  void DrawScene(const CameraView& camera, const SceneDraw& scene);
  // Applies a post-processing profile to what the screen cameras drew (before the UI goes on). The clip
  // planes are those of the camera whose depth the screen holds, for the depth of field.
  void ApplyPostProcess(const PostProcessProfile& profile, float nearClip, float farClip);
  // Makes the screen's buffer the target again (for the UI after cameras drew into textures); a world
  // drawn below the screen's resolution is scaled up onto it first, once a frame.
  void BindScreen();
  UiRenderer& ui();
  // Resolves multisampling; the frame can then be read or shown.
  void EndFrame();
  // Copies the finished frame to the window's own framebuffer.
  void PresentToWindow();
  // The finished frame, top row first.
  Bitmap ReadScreen() const;
  // Waits for the GPU (timing only).
  void Finish();

  int width() const;
  int height() const;
  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fc
