#pragma once
// A TrueType font: metrics for laying out text, and glyph atlases baked at a pixel size.
#include "platform/image/image.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cy::render {

inline constexpr const char* default_font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One glyph in an atlas. Offsets are from the pen on the baseline, y up, in pixels of the baked size.
struct BakedGlyph {
  float left = 0, bottom = 0, right = 0, top = 0;
  glm::vec2 uv_low{0.0f}, uv_high{0.0f};  // bottom-left and top-right in the uploaded atlas (v up)
};

// The glyphs of printable ASCII and Latin-1/Latin Extended-A, drawn white with coverage in alpha.
struct GlyphAtlas {
  int pixel_size = 0;
  image::Image image;
  std::vector<BakedGlyph> glyphs;  // by `Font::glyph_index`

  const BakedGlyph& glyph(std::uint32_t codepoint) const;
};

class Font {
 public:
  explicit Font(const std::string& path = default_font_path);
  ~Font();
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;

  float ascent(float size) const;
  float line_height(float size) const;
  // How far the pen moves after `codepoint` when `next` follows (kerning included).
  float advance(std::uint32_t codepoint, std::uint32_t next, float size) const;

  GlyphAtlas bake(int pixel_size) const;

  // Position of a codepoint in an atlas's glyph list; characters the atlas lacks show as '?'.
  static std::size_t glyph_index(std::uint32_t codepoint);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cy::render
