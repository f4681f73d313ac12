/*
 * Makes an offscreen framebuffer from OpenGL objects, then binds, resolves and reads it back.
 * Create() fixes the size and runs Build() with falling sample counts until one is complete. A
 * texture framebuffer is made first, as it is the one that gets sampled and read; with
 * multisampling a second one joins it, and drawFramebuffer_ names whichever takes the drawing. A
 * multisampled target therefore goes through Bind(), drawing and Resolve() before its texture or
 * Read() shows the picture. The GL context must be current, also when a filled target is
 * destroyed.
 */
#include "engine/render/render_target.hpp"

#include <algorithm>
#include <string>

#include "engine/render/gl.hpp"
#include "engine/render/render_log.hpp"

namespace fc {

namespace {

void DeleteFramebuffer(uint32_t& name) {
  if (name != 0) {
    GLuint id = name;
    glDeleteFramebuffers(1, &id);
  }
  // Zero marks the name as gone, so Destroy() can run repeatedly, as it does within one Create().
  name = 0;
}

void DeleteRenderbuffer(uint32_t& name) {
  if (name != 0) {
    GLuint id = name;
    glDeleteRenderbuffers(1, &id);
  }
  name = 0;
}

}  // namespace

RenderTarget::~RenderTarget() {
  Destroy();
}

bool RenderTarget::Create(int width, int height, int samples, bool depthTexture) {
  wantDepthTexture_ = depthTexture;
  Destroy();
  // A zero or negative size becomes 1, so width() and height() can differ from what was asked.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  int wanted = std::clamp(samples, 0, static_cast<int>(maxSamples));
  // Asked for 16 samples where the driver offers 8, this tries 8, 4, 2, 1 and finally 0.
  for (;;) {
    if (Build(wanted)) return true;
    if (wanted == 0) break;
    wanted /= 2;
  }
  LogRenderError("cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) + " framebuffer");
  Destroy();
  return false;
}

bool RenderTarget::Build(int samples) {
  Destroy();
  GLuint id = 0;
  glGenTextures(1, &id);
  colorTexture_ = id;
  glBindTexture(GL_TEXTURE_2D, colorTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There are no mipmaps, and GL's default minifying filter would need them for the texture to be
  // usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenFramebuffers(1, &id);
  textureFramebuffer_ = id;
  glBindFramebuffer(GL_FRAMEBUFFER, textureFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  // With multisampling this framebuffer only receives resolved color and gets no depth. A request
  // that has fallen back to 0 samples still gets its depth texture here.
  if (samples == 0 && wantDepthTexture_) {
    glGenTextures(1, &id);
    depthTexture_ = id;
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
  } else if (samples == 0) {
    glGenRenderbuffers(1, &id);
    depthBuffer_ = id;
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  drawFramebuffer_ = textureFramebuffer_;

  if (complete && samples > 0) {
    glGenFramebuffers(1, &id);
    msaaFramebuffer_ = id;
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glGenRenderbuffers(1, &id);
    msaaColor_ = id;
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    // Same size and format as the texture, which a multisample resolve requires.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glGenRenderbuffers(1, &id);
    msaaDepth_ = id;
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    drawFramebuffer_ = msaaFramebuffer_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Drain errors left by a refused sample count so that later checks see only their own.
  while (glGetError() != GL_NO_ERROR) {
  }
  if (!complete) {
    const int w = width_;
    const int h = height_;
    Destroy();
    width_ = w;
    height_ = h;
    return false;
  }
  samples_ = samples;
  return true;
}

// Keeps width_, height_ and wantDepthTexture_, which Build() still needs after calling this.
// drawFramebuffer_ is only a second name for one of the framebuffers, so it is cleared, not
// deleted.
void RenderTarget::Destroy() {
  DeleteFramebuffer(textureFramebuffer_);
  DeleteFramebuffer(msaaFramebuffer_);
  DeleteRenderbuffer(depthBuffer_);
  DeleteRenderbuffer(msaaColor_);
  DeleteRenderbuffer(msaaDepth_);
  if (colorTexture_ != 0) {
    GLuint id = colorTexture_;
    glDeleteTextures(1, &id);
  }
  colorTexture_ = 0;
  if (depthTexture_ != 0) {
    GLuint id = depthTexture_;
    glDeleteTextures(1, &id);
  }
  depthTexture_ = 0;
  drawFramebuffer_ = 0;
  samples_ = 0;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glViewport(0, 0, width_, height_);
}

// Copies color only. The blit obeys the scissor test, so that must be off, and framebuffer 0 is
// left bound.
void RenderTarget::Resolve() const {
  if (msaaFramebuffer_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, textureFramebuffer_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Bitmap RenderTarget::Read() const {
  Bitmap image(width_, height_);
  if (!valid()) return image;
  glBindFramebuffer(GL_FRAMEBUFFER, textureFramebuffer_);
  // Packs rows tightly whatever was set before: at an alignment of 8, a 3-pixel row of 12 bytes
  // would be padded to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL hands over the bottom row first.
  image.FlipRows();
  return image;
}

}  // namespace fc
