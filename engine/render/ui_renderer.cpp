/*
 * Records UI quads on the CPU and draws them in order with few GL calls. Between Begin and Finish,
 * Draw appends vertices in pixels, and Flush closes a batch whenever the texture or clip changes
 * or the batch is full. Submit uploads all vertices at once and draws batch by batch. End does
 * Finish and Submit together; calling them apart leaves room to take a Signature in between.
 */
#include "engine/render/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/hash.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/shader_sources.hpp"

namespace fc {

namespace {

// The sum of the attribute sizes 2 + 2 + 4 + 4 + 4 listed in Init and Submit; the array built in
// Draw must follow the same order.
constexpr int kFloatsPerVertex = 16;
// Limits one batch, not the frame: the index buffer holds indices for this many quads, and Draw
// starts a new batch beyond it.
constexpr int kMaxQuads = 8192;

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
  GLuint id = vertexArray_;
  if (id != 0) glDeleteVertexArrays(1, &id);
  id = vertexBuffer_;
  if (id != 0) glDeleteBuffers(1, &id);
  id = indexBuffer_;
  if (id != 0) glDeleteBuffers(1, &id);
}

bool UiRenderer::Init() {
  if (!shader_.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment)) return false;
  screenSizeLocation_ = shader_.Location("uScreenSize");
  textureLocation_ = shader_.Location("uTexture");
  const uint8_t white[4] = {255, 255, 255, 255};
  // Quads without a texture are drawn with this one, so plain rectangles take the same path as
  // images.
  white_.Create(1, 1, Texture::Format::Rgba8, white, false);

  GLuint names[2] = {};
  glGenVertexArrays(1, names);
  vertexArray_ = names[0];
  glBindVertexArray(vertexArray_);
  glGenBuffers(2, names);
  vertexBuffer_ = names[0];
  indexBuffer_ = names[1];
  // Quads share one index pattern, written once for the largest batch.
  std::vector<uint32_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (uint32_t q = 0; q < kMaxQuads; ++q) {
    const uint32_t b = q * 4;
    // Two triangles per quad sharing a diagonal: quad 1 gets 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
  }
  // The vertex array object remembers this binding, so it must be bound already; Submit then needs
  // no index buffer call.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[] = {2, 2, 4, 4, 4};
  int offset = 0;
  for (GLuint location = 0; location < 5; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offset * sizeof(float))));
    offset += sizes[location];
  }
  glBindVertexArray(0);
  return true;
}

// Blends the two ratios in log space, so that double and half cancel out. With a width ratio of 2,
// a height ratio of 1 and match 0.5, the logs 1 and 0 give 0.5, a scale of about 1.41. Match 0
// follows the width, 1 the height. The reference sizes must be positive.
float UiRenderer::CanvasScale(int screenWidth, int screenHeight, float referenceWidth, float referenceHeight,
                              float match) {
  const float byWidth = std::log2(static_cast<float>(std::max(screenWidth, 1)) / referenceWidth);
  const float byHeight = std::log2(static_cast<float>(std::max(screenHeight, 1)) / referenceHeight);
  return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(match, 0.0f, 1.0f));
}

// Sizes are kept at 1 or more and the scale above 0 because canvasSize divides by the scale.
void UiRenderer::Begin(int screenWidth, int screenHeight, float scale) {
  screenWidth_ = std::max(screenWidth, 1);
  screenHeight_ = std::max(screenHeight, 1);
  scale_ = scale > 0.0f ? scale : 1.0f;
  vertices_.clear();
  batches_.clear();
  batchStart_ = 0;
  alphaStack_.clear();
  clipStack_.clear();
  currentTexture_ = 0;
  drawCalls_ = 0;
  quads_ = 0;
  active_ = true;
}

void UiRenderer::End() {
  Finish();
  Submit();
}

// Flush turns the quads since the last batch into one; without it they would be uploaded but not
// drawn. Draw ignores quads from here until the next Begin.
void UiRenderer::Finish() {
  Flush();
  active_ = false;
}

// Take it after Finish, since the texture and clip of quads still waiting for a batch are not
// included. Textures count by name only, so new texels under the same name leave the value
// unchanged.
uint64_t UiRenderer::Signature() const {
  // FNV-1a over the vertex floats and the batches' state.
  uint64_t h = kFnv1aStart;
  auto mix = [&h](uint64_t v) { h = Fnv1aWord(h, v); };
  mix(static_cast<uint64_t>(screenWidth_) << 32 | static_cast<uint32_t>(screenHeight_));
  for (float f : vertices_) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    mix(bits);
  }
  for (const Batch& b : batches_) {
    mix(b.firstQuad);
    mix(static_cast<uint64_t>(b.quadCount) << 32 | b.texture);
    mix(b.clipped ? 1u : 0u);
    if (b.clipped) {
      // Going through uint32_t keeps a negative y from sign-extending over the half that holds x.
      mix(static_cast<uint64_t>(static_cast<uint32_t>(b.clip.x)) << 32 | static_cast<uint32_t>(b.clip.y));
      mix(static_cast<uint64_t>(static_cast<uint32_t>(b.clip.width)) << 32 |
          static_cast<uint32_t>(b.clip.height));
    }
  }
  return h;
}

glm::vec2 UiRenderer::canvasSize() const {
  return {static_cast<float>(screenWidth_) / scale_, static_cast<float>(screenHeight_) / scale_};
}

void UiRenderer::PushAlpha(float a) {
  // Stores the product with the current alpha, so a pop brings back the outer value without a
  // division.
  alphaStack_.push_back(alpha() * std::clamp(a, 0.0f, 1.0f));
}

void UiRenderer::PopAlpha() {
  if (!alphaStack_.empty()) alphaStack_.pop_back();
}

void UiRenderer::PushClip(const UiRect& rect) {
  // Quads drawn so far belong to the old clip and must be batched before the stack changes;
  // PopClip does the same.
  Flush();
  // Scissor works in whole pixels from the bottom left.
  int x0 = static_cast<int>(std::floor(rect.x * scale_));
  // Floor here and ceil for the far edges round outwards, so partly covered pixels stay visible.
  int y0 = static_cast<int>(std::floor(rect.y * scale_));
  int x1 = static_cast<int>(std::ceil((rect.x + rect.width) * scale_));
  int y1 = static_cast<int>(std::ceil((rect.y + rect.height) * scale_));
  if (!clipStack_.empty()) {
    const ClipRect& outer = clipStack_.back();
    const int ox0 = outer.x;
    // Back to a top-down edge to compare with y0. On a 1080 high screen, a clip from 100 to 300 is
    // stored with y 780 and height 200, and 1080 - 780 - 200 gives 100 again.
    const int oy0 = screenHeight_ - outer.y - outer.height;
    x0 = std::max(x0, ox0);
    y0 = std::max(y0, oy0);
    x1 = std::min(x1, ox0 + outer.width);
    y1 = std::min(y1, oy0 + outer.height);
  }
  // Clips that do not overlap end up with size 0, which hides everything; glScissor rejects
  // negative sizes.
  clipStack_.push_back({x0, screenHeight_ - std::max(y1, y0), std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
}

void UiRenderer::PopClip() {
  Flush();
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void UiRenderer::DrawRect(const UiRect& rect, const glm::vec4& color, float cornerRadius) {
  UiQuad quad;
  quad.rect = rect;
  quad.color = color;
  quad.cornerRadius = cornerRadius;
  Draw(quad);
}

void UiRenderer::DrawImage(const TextureHandle& texture, const UiRect& rect, const glm::vec4& tint,
                           float cornerRadius) {
  UiQuad quad;
  quad.rect = rect;
  quad.color = tint;
  quad.texture = texture;
  quad.cornerRadius = cornerRadius;
  // Swaps the top and bottom v for textures whose first row is the bottom one.
  if (texture.bottomUp) quad.uv = {0.0f, 1.0f, 1.0f, 0.0f};
  Draw(quad);
}

void UiRenderer::Draw(const UiQuad& quad) {
  if (!active_ || quad.rect.width <= 0.0f || quad.rect.height <= 0.0f) return;
  glm::vec4 color = quad.color;
  color.a *= alpha();
  if (color.a <= 0.0f) return;
  const uint32_t texture = quad.texture ? quad.texture.id : white_.id();
  const size_t batchQuads = vertices_.size() / (4 * kFloatsPerVertex) - batchStart_;
  if (texture != currentTexture_ || batchQuads >= static_cast<size_t>(kMaxQuads)) {
    // Must come before the new texture is stored, because Flush records currentTexture_ for the
    // quads already waiting.
    Flush();
    currentTexture_ = texture;
  }
  const glm::vec2 half{quad.rect.width * 0.5f * scale_, quad.rect.height * 0.5f * scale_};
  const glm::vec2 centre{(quad.rect.x + quad.rect.width * 0.5f) * scale_,
                         (quad.rect.y + quad.rect.height * 0.5f) * scale_};
  // Limited to half the shorter side: a 100 by 40 rectangle at scale 1 with radius 30 gets 20.
  const float radius = std::min(quad.cornerRadius * scale_, std::min(half.x, half.y));
  const float angle = glm::radians(quad.rotation);
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const glm::vec2 uvs[4] = {
      {quad.uv.x, quad.uv.y}, {quad.uv.z, quad.uv.y}, {quad.uv.z, quad.uv.w}, {quad.uv.x, quad.uv.w}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 local = corners[i] * half;
    // y grows downwards on screen, so this turn is clockwise as seen.
    const glm::vec2 p = centre + glm::vec2(local.x * c - local.y * s, local.x * s + local.y * c);
    // Holds both the turned position p and the unturned local offset, which keeps the quad's own
    // axes next to its half size and radius.
    const float v[kFloatsPerVertex] = {p.x,
                                       p.y,
                                       uvs[i].x,
                                       uvs[i].y,
                                       color.r,
                                       color.g,
                                       color.b,
                                       color.a,
                                       local.x,
                                       local.y,
                                       half.x,
                                       half.y,
                                       radius,
                                       quad.glyphs ? 1.0f : 0.0f,
                                       quad.border * scale_,
                                       0.0f};
    vertices_.insert(vertices_.end(), v, v + kFloatsPerVertex);
  }
  ++quads_;
}

void UiRenderer::Flush() {
  const size_t quads = vertices_.size() / (4 * kFloatsPerVertex);
  // Nothing new since the last batch, so nested clips without quads between them add no draw
  // calls.
  if (quads == batchStart_) return;
  Batch batch{batchStart_, static_cast<int>(quads - batchStart_), currentTexture_, !clipStack_.empty(), {}};
  if (batch.clipped) batch.clip = clipStack_.back();
  batches_.push_back(batch);
  batchStart_ = quads;
  ++drawCalls_;
}

// Leaves the recorded data alone, so a second call draws the same frame again. Blending stays on,
// and depth test, culling and depth writes stay off afterwards; later passes must set what they
// need.
void UiRenderer::Submit() {
  if (batches_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Color blends normally; alpha accumulates so that a read-back of a UI-only target stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  shader_.Set(screenSizeLocation_,
              glm::vec2(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)));
  shader_.Set(textureLocation_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The whole frame's quads in one upload; each batch points the attributes at its own quads.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[] = {2, 2, 4, 4, 4};
  for (const Batch& batch : batches_) {
    if (batch.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    // Indices start at 0 in each batch, so the attributes move instead: firstQuad 10 starts at
    // float 640, byte 2560. This also lets a frame hold more than kMaxQuads quads.
    size_t offset = batch.firstQuad * 4 * kFloatsPerVertex;
    for (GLuint location = 0; location < 5; ++location) {
      glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset * sizeof(float)));
      offset += static_cast<size_t>(sizes[location]);
    }
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  // A scissor left on would also cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace fc
