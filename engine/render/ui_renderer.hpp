#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl_shader.hpp"
#include "engine/render/texture.hpp"

namespace fc {

// A rectangle on a canvas in canvas units, from the top left, y down.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// One textured or plain quad of the UI.
struct UiQuad {
  UiRect rect;
  glm::vec4 color{1.0f};
  // No texture: plain color.
  TextureHandle texture;
  // Texture corners (u0, v0, u1, v1) with v0 at the top of the rectangle.
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  // Canvas units; half the shorter side makes a circle (pill).
  float cornerRadius = 0.0f;
  // Above 0 draws only a ring of this width inside the edge (joystick rims, outlines).
  float border = 0.0f;
  // Clockwise degrees about the rectangle's centre (map markers, compass needles).
  float rotation = 0.0f;
  // The texture holds glyph coverage in one channel.
  bool glyphs = false;
};

// Batches UI quads into as few draw calls as textures allow. A frame's UI is drawn between Begin and End
// at a canvas scale (canvas units to pixels) over whatever target is bound; the canvas-group alpha stack
// multiplies into every color, and clip rectangles nest.
class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  [[nodiscard]] bool Init();

  // Canvas units to pixels for a canvas designed at reference size: match 0 keeps the width, 1 keeps the
  // height, and values between blend the two logarithmically.
  static float CanvasScale(int screenWidth, int screenHeight, float referenceWidth = 1920.0f,
                           float referenceHeight = 1080.0f, float match = 0.5f);

  void Begin(int screenWidth, int screenHeight, float scale);
  // Finish() then Submit(): draws the frame's UI over the bound target.
  void End();
  // Ends the frame's recording without drawing: the quads wait for Submit(), so that the renderer can
  // first tell whether anything changed since the last frame.
  void Finish();
  // Draws what was recorded between Begin and Finish over whatever target is bound, in order.
  void Submit();
  // A hash of what was recorded (quads, textures, clip rectangles): equal for equal pictures.
  uint64_t Signature() const;
  float scale() const { return scale_; }
  // The canvas size in canvas units (the screen seen at this scale).
  glm::vec2 canvasSize() const;

  void PushAlpha(float alpha);
  void PopAlpha();
  float alpha() const { return alphaStack_.empty() ? 1.0f : alphaStack_.back(); }
  void PushClip(const UiRect& rect);
  void PopClip();

  void Draw(const UiQuad& quad);
  void DrawRect(const UiRect& rect, const glm::vec4& color, float cornerRadius = 0.0f);
  void DrawImage(const TextureHandle& texture, const UiRect& rect, const glm::vec4& tint,
                 float cornerRadius = 0.0f);

  // Draw calls and quads since Begin.
  int drawCalls() const { return drawCalls_; }
  int quads() const { return quads_; }

 private:
  struct ClipRect {
    int x, y, width, height;
  };
  // Quads [firstQuad, firstQuad + quadCount) of the frame, drawn in one call with one texture and clip.
  struct Batch {
    size_t firstQuad;
    int quadCount;
    uint32_t texture;
    bool clipped;
    ClipRect clip;
  };
  // Closes the batch being filled.
  void Flush();

  GlShader shader_;
  int screenSizeLocation_ = -1;
  int textureLocation_ = -1;
  uint32_t vertexArray_ = 0;
  uint32_t vertexBuffer_ = 0;
  uint32_t indexBuffer_ = 0;
  Texture white_;
  std::vector<float> vertices_;
  std::vector<Batch> batches_;
  size_t batchStart_ = 0;
  uint32_t currentTexture_ = 0;
  std::vector<float> alphaStack_;
  std::vector<ClipRect> clipStack_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  float scale_ = 1.0f;
  int drawCalls_ = 0;
  int quads_ = 0;
  bool active_ = false;
};

}  // namespace fc
