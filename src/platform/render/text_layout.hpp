#pragma once
// Lays text out in a rectangle: UTF-8 decoding, line breaks, word wrapping and alignment.
#include "platform/render/font.hpp"
#include "platform/render/overlay.hpp"

#include <string_view>

namespace cy::render {

struct PlacedGlyph {
  std::uint32_t codepoint = 0;
  glm::vec2 pen{0.0f};  // where the glyph's baseline starts, in overlay pixels
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces left out
  glm::vec2 size{0.0f};             // the widest line by the height of all lines
};

TextLayout layout_text(const Font& font, std::string_view text, const TextStyle& style, const Rect& rect);

// Width of the widest line and height of all lines; with `wrap_width` > 0 lines break between
// words to stay within it (a single longer word keeps its own line).
glm::vec2 measure_text(const Font& font, std::string_view text, float size, float wrap_width = 0.0f);

}  // namespace cy::render
