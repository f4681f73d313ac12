/*
 * Opens font files as FreeType faces, maps characters to glyphs in them and turns glyphs into
 * coverage bitmaps and pen advances. Text goes through Resolve first, which gives a face index and
 * a glyph index, and these two go to Render or Advance together with a pixel size. Faces are only
 * ever appended, so an index stays valid for the library's life. Render, Advance and LineMetrics
 * change the size set on a shared face, which is why they are not const.
 */
#include "engine/render/font_library.hpp"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/render_log.hpp"

namespace fc {

// faces, paths and currentSize run in parallel, one entry per face in chain order. A null library
// means FreeType did not start; AddFont then refuses every file and the chain stays empty.
struct FontLibrary::Impl {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;
  std::vector<std::string> paths;
  std::vector<int> currentSize;

  // Skips FreeType when the face already has this size. On failure the old size stays recorded, so
  // the next call for the new size tries again.
  bool SetSize(size_t face, int pixelSize) {
    if (currentSize[face] == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(faces[face], 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize[face] = pixelSize;
    return true;
  }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    LogRenderError("FreeType did not start");
    impl_->library = nullptr;
  }
}

FontLibrary::~FontLibrary() {
  // Faces go before the library, because FT_Done_FreeType also destroys the faces it owns and
  // would leave these handles dangling.
  for (FT_Face face : impl_->faces) FT_Done_Face(face);
  if (impl_->library != nullptr) FT_Done_FreeType(impl_->library);
}

bool FontLibrary::AddFont(const std::string& path) {
  if (impl_->library == nullptr) return false;
  FT_Face face = nullptr;
  // Face 0 is the first font in the file, which matters for a collection (.ttc) holding several.
  if (FT_New_Face(impl_->library, path.c_str(), 0, &face) != 0) {
    LogRenderError(path + ": not a font FreeType can open");
    return false;
  }
  // Resolve looks glyphs up by Unicode codepoint, so the face needs its Unicode map active.
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  impl_->faces.push_back(face);
  impl_->paths.push_back(path);
  impl_->currentSize.push_back(0);
  return true;
}

bool FontLibrary::LoadDefaultChain(const std::vector<std::string>& extraDirs) {
  std::vector<std::string> dirs = extraDirs;
  if (const char* dir = std::getenv("FIRECREW_FONT_DIR"); dir != nullptr && *dir != '\0') dirs.push_back(dir);
  dirs.push_back(std::string(FIRECREW_ASSETS_DIR) + "/fonts");
  for (const char* system : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
                             "/usr/share/fonts/truetype", "/usr/share/fonts", "/usr/local/share/fonts"}) {
    dirs.push_back(system);
  }
  // A font by the names it may have: the web build carries the collection cut down to one font.
  auto addFirstFound = [&](std::initializer_list<const char*> names) {
    for (const std::string& dir : dirs) {
      for (const char* file : names) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / file;
        // With an error code, a folder that is missing or cannot be read counts as having no such
        // file instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && AddFont(candidate.string())) return true;
      }
    }
    LogRenderError(std::string(*names.begin()) + " not found");
    return false;
  };
  // The order of these two calls is the order of the chain. If the first font is missing, the
  // second becomes face 0 and also sets the line metrics.
  const bool latinAndCyrillic = addFirstFound({"DejaVuSans.ttf"});
  const bool chinese = addFirstFound({"wqy-microhei.ttc", "wqy-microhei.ttf"});
  return latinAndCyrillic || chinese;
}

size_t FontLibrary::faceCount() const {
  return impl_->faces.size();
}

const std::string& FontLibrary::facePath(size_t face) const {
  return impl_->paths.at(face);
}

void FontLibrary::Resolve(char32_t codepoint, int& face, unsigned& glyph) const {
  for (size_t i = 0; i < impl_->faces.size(); ++i) {
    const FT_UInt index = FT_Get_Char_Index(impl_->faces[i], codepoint);
    // FreeType returns 0 for a character the face lacks, so the search moves on to the next face.
    if (index != 0) {
      face = static_cast<int>(i);
      glyph = index;
      return;
    }
  }
  face = 0;
  glyph = 0;
}

bool FontLibrary::Has(char32_t codepoint) const {
  int face = 0;
  unsigned glyph = 0;
  Resolve(codepoint, face, glyph);
  return glyph != 0;
}

// Every failure returns before out is touched. A glyph with no pixels, such as a space, succeeds
// with empty coverage and its advance set.
bool FontLibrary::Render(int face, unsigned glyph, int pixelSize, GlyphBitmap& out) {
  if (face < 0 || static_cast<size_t>(face) >= impl_->faces.size()) return false;
  if (!impl_->SetSize(static_cast<size_t>(face), pixelSize)) return false;
  FT_Face f = impl_->faces[static_cast<size_t>(face)];
  if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
  const FT_Bitmap& bitmap = f->glyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.bearingX = f->glyph->bitmap_left;
  out.bearingY = f->glyph->bitmap_top;
  // FreeType gives advances in 1/64 pixel: 640 is 10 pixels.
  out.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // Rows in FreeType's bitmap lie pitch bytes apart, which can be more than the width; the copy
    // drops that padding, leaving out.coverage with exactly width bytes per row.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    std::copy(row, row + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
  }
  return true;
}

float FontLibrary::Advance(int face, unsigned glyph, int pixelSize) {
  if (face < 0 || static_cast<size_t>(face) >= impl_->faces.size()) return 0.0f;
  if (!impl_->SetSize(static_cast<size_t>(face), pixelSize)) return 0.0f;
  FT_Face f = impl_->faces[static_cast<size_t>(face)];
  // Uses the same light hinting target as Render, so measured text and drawn text agree on the
  // advance.
  if (FT_Load_Glyph(f, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return 0.0f;
  return static_cast<float>(f->glyph->advance.x) / 64.0f;
}

// Face 0 sets the line spacing even for characters drawn from later faces. Without a usable face
// the values are estimated: size 20 gives ascender 16, descender -4 and line height 24.
FontLibrary::Metrics FontLibrary::LineMetrics(int pixelSize) {
  if (impl_->faces.empty() || !impl_->SetSize(0, pixelSize)) {
    const float size = static_cast<float>(pixelSize);
    return {size * 0.8f, -size * 0.2f, size * 1.2f};
  }
  const FT_Size_Metrics& m = impl_->faces[0]->size->metrics;
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

}  // namespace fc
