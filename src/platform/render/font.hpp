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

struct CodepointRange {
  std::uint32_t first;
  std::uint32_t count;
};
// Printable ASCII and Latin-1/Latin Extended-A: what the game's texts use.
inline const std::vector<CodepointRange> text_codepoints{{32, 95}, {160, 224}};

// The glyphs of the font's codepoint ranges, drawn white with coverage in alpha.
struct GlyphAtlas {
  int pixel_size = 0;
  image::Image image;
  std::vector<BakedGlyph> glyphs;  // by `glyph_index` over `ranges`
  std::vector<CodepointRange> ranges;

  const BakedGlyph& glyph(std::uint32_t codepoint) const;
};

// Position of a codepoint in a glyph list of these ranges; characters they lack show as the first
// range's '?' (or its first glyph when it has none).
std::size_t glyph_index(const std::vector<CodepointRange>& ranges, std::uint32_t codepoint);

// A font file with the codepoints it bakes (an icon font names only the icons it is used for).
class Font {
 public:
  explicit Font(const std::string& path = default_font_path, std::vector<CodepointRange> ranges = text_codepoints);
  ~Font();
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;

  float ascent(float size) const;
  float line_height(float size) const;
  // How far the pen moves after `codepoint` when `next` follows (kerning included).
  float advance(std::uint32_t codepoint, std::uint32_t next, float size) const;

  GlyphAtlas bake(int pixel_size) const;

  const std::string& path() const;
  // Whether the font file draws this codepoint (an icon font may lack a name's glyph).
  bool has_glyph(std::uint32_t codepoint) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cy::render
