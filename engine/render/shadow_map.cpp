#include "engine/render/shadow_map.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl.hpp"
#include "engine/render/render_log.hpp"

namespace fc {

ShadowMap::~ShadowMap() {
  Destroy();
}

void ShadowMap::Destroy() {
  GLuint id = framebuffer_;
  if (id != 0) glDeleteFramebuffers(1, &id);
  id = texture_;
  if (id != 0) glDeleteTextures(1, &id);
  framebuffer_ = texture_ = 0;
  resolution_ = 0;
}

bool ShadowMap::Ensure(int resolution) {
  if (resolution == resolution_ && texture_ != 0) return true;
  Destroy();
  GLuint id = 0;
  glGenTextures(1, &id);
  texture_ = id;
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits a texel: over the light's ~180 m of depth a step is ~3 mm, a hundredth of the shader's bias,
  // and the map (and its still copy) takes half the memory of a 24-bit one.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering with a depth comparison blends the comparisons of the four nearest texels (the
  // hardware's share of the soft edges; the mesh shader adds a few taps around).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &id);
  framebuffer_ = id;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    LogRenderError("depth framebuffer incomplete; shadows off");
    Destroy();
    return false;
  }
  resolution_ = resolution;
  return true;
}

void ShadowMap::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, resolution_, resolution_);
}

void ShadowMap::CopyFrom(const ShadowMap& other) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, other.framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, other.resolution_, other.resolution_, 0, 0, resolution_, resolution_,
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, resolution_, resolution_);
}

glm::mat4 ShadowMap::LightViewProjection(const CameraView& camera, const Lighting& lighting, int resolution) {
  const float radius = lighting.shadowDistance * 0.5f;
  const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
  glm::vec3 centre = camera.position + forward * radius;
  glm::vec3 dir =
      glm::length(lighting.sunDirection) > 0.0f ? glm::normalize(lighting.sunDirection) : glm::vec3(0, -1, 0);
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Tall objects outside the sphere still cast into it; the depth range reaches well back towards the sun.
  const float back = radius + 100.0f;
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
  glm::vec3 lightSpace = glm::vec3(view * glm::vec4(centre, 1.0f));
  // Along the sun's rays too: the depth range reaches far enough either way to spare a step.
  const float step = 2.0f * radius / static_cast<float>(resolution) * kCentreStepTexels;
  lightSpace = glm::round(lightSpace / step) * step;
  centre = glm::vec3(glm::inverse(view) * glm::vec4(lightSpace, 1.0f));
  const glm::mat4 lightView = glm::lookAt(centre - dir * back, centre, up);
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius);
  return projection * lightView;
}

}  // namespace fc
