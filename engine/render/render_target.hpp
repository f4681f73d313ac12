#pragma once

#include <cstdint>

#include "engine/render/bitmap.hpp"
#include "engine/render/texture.hpp"

namespace fc {

// An offscreen color + depth buffer that a camera draws into: the screen's own buffer (multisampled as
// the quality level asks) or a texture that the UI shows (the minimap). With samples > 0 drawing goes to
// multisampled buffers and Resolve() copies them into the texture.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Requests beyond what the driver offers fall back to the largest count it does offer, then halve until
  // the buffer is complete; samples() says what was obtained. Returns false (logged) if even a
  // single-sampled buffer cannot be made.
  // With depthTexture (single-sampled only), depth goes into a texture that shaders can read.
  [[nodiscard]] bool Create(int width, int height, int samples = 0, bool depthTexture = false);
  void Destroy();

  // Makes this the drawing target and sets the viewport to all of it.
  void Bind() const;
  // Copies multisampled pixels into the texture; nothing to do without multisampling.
  void Resolve() const;
  // The resolved pixels, top row first.
  Bitmap Read() const;

  bool valid() const { return drawFramebuffer_ != 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  // Name of the resolved (single-sample) framebuffer, for blits to the window.
  uint32_t resolvedFramebuffer() const { return textureFramebuffer_; }
  // The framebuffer drawing goes to (the multisampled one when there is one), for blits from it.
  uint32_t drawFramebuffer() const { return drawFramebuffer_; }
  // The depth texture of a target made with depthTexture; 0 otherwise.
  uint32_t depthTexture() const { return depthTexture_; }
  TextureHandle texture() const { return {colorTexture_, width_, height_, true}; }

 private:
  bool Build(int samples);
  bool wantDepthTexture_ = false;
  uint32_t depthTexture_ = 0;

  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  uint32_t textureFramebuffer_ = 0;
  uint32_t colorTexture_ = 0;
  uint32_t depthBuffer_ = 0;
  uint32_t msaaFramebuffer_ = 0;
  uint32_t msaaColor_ = 0;
  uint32_t msaaDepth_ = 0;
  uint32_t drawFramebuffer_ = 0;
};

}  // namespace fc
