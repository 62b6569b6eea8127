/*
 * Turns UTF-8 text into glyphs with pen positions. The bytes are decoded to codepoints,
 * LineBreaker cuts those into index ranges with widths, and layout_text aligns each range and
 * walks the pen along it. measure_text runs the same layout and keeps only the size, so measured
 * and placed text agree.
 */
#include "platform/render/text_layout.hpp"

#include <algorithm>

namespace cy::render {
namespace {

constexpr std::uint32_t replacement = '?';

std::vector<std::uint32_t> decode_utf8(std::string_view text) {
  std::vector<std::uint32_t> codepoints;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a character.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      codepoints.push_back(replacement);
      ++i;
      continue;
    }
    // The mask strips the length bits: for C3 A9 the lead leaves 3, and 3 * 64 + 0x29 gives 0xE9.
    std::uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = valid && (next >> 6) == 0x2;
      value = (value << 6) | (next & 0x3F);
    }
    codepoints.push_back(valid ? value : replacement);
    // A broken sequence gives up only its lead byte, so C3 followed by 'a' reads as "?a".
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return codepoints;
}

struct Line {
  std::size_t begin = 0, end = 0;  // into the codepoints
  float width = 0;
};

// Keeps references, so the font and the codepoints must outlive it.
class LineBreaker {
 public:
  LineBreaker(const Font& font, const std::vector<std::uint32_t>& text, float size, float wrap_width)
      : font_(font), text_(text), size_(size), wrap_width_(wrap_width) {}

  std::vector<Line> lines() const {
    std::vector<Line> lines;
    std::size_t start = 0;
    // Runs one past the end to close the last paragraph: empty text gives one empty line, "a\n"
    // gives two.
    for (std::size_t i = 0; i <= text_.size(); ++i) {
      if (i == text_.size() || text_[i] == '\n') {
        break_paragraph(start, i, lines);
        start = i + 1;
      }
    }
    return lines;
  }

  float width(std::size_t begin, std::size_t end) const {
    float total = 0;
    // The last codepoint gets 0 as its neighbour, so what follows a line does not change its
    // width. layout_text advances the pen by the same rule.
    for (std::size_t i = begin; i < end; ++i) total += font_.advance(text_[i], i + 1 < end ? text_[i + 1] : 0, size_);
    return total;
  }

 private:
  // Greedy: each line takes as many whole words as fit.
  void break_paragraph(std::size_t begin, std::size_t end, std::vector<Line>& lines) const {
    std::size_t line_start = begin;
    std::size_t line_end = begin;  // end of the last word that fits
    std::size_t i = begin;
    while (i < end) {
      std::size_t word_end = i;
      while (word_end < end && text_[word_end] != ' ') ++word_end;
      // The first word is taken whatever its width. With advances of 10 and a wrap width of 50,
      // "aa bb cc" breaks at 80 into "aa bb" and "cc".
      if (wrap_width_ > 0 && line_end > line_start && width(line_start, word_end) > wrap_width_) {
        lines.push_back({line_start, line_end, width(line_start, line_end)});
        // Starting at the next word drops the spaces at the break.
        line_start = i;
      }
      line_end = word_end;
      i = word_end;
      while (i < end && text_[i] == ' ') ++i;
    }
    lines.push_back({line_start, line_end, width(line_start, line_end)});
  }

  const Font& font_;
  const std::vector<std::uint32_t>& text_;
  float size_;
  float wrap_width_;
};

}  // namespace

TextLayout layout_text(const Font& font, std::string_view text, const TextStyle& style, const Rect& rect) {
  const std::vector<std::uint32_t> codepoints = decode_utf8(text);
  const LineBreaker breaker(font, codepoints, style.size, style.wrap ? rect.width : 0.0f);
  const std::vector<Line> lines = breaker.lines();
  const float line_height = font.line_height(style.size);

  TextLayout layout;
  layout.size.y = line_height * static_cast<float>(lines.size());
  for (const Line& line : lines) layout.size.x = std::max(layout.size.x, line.width);

  const float top = rect.y + rect.height;
  // y grows upwards. In a rectangle from 0 to 100, a block 40 high starts at 100 for top, 70 for
  // middle and 40 for bottom.
  float block_top = top;
  if (style.vertical == VerticalAlign::middle) block_top = top - (rect.height - layout.size.y) * 0.5f;
  if (style.vertical == VerticalAlign::bottom) block_top = rect.y + layout.size.y;

  float baseline = block_top - font.ascent(style.size);
  for (const Line& line : lines) {
    float x = rect.x;
    if (style.horizontal == HorizontalAlign::centre) x += (rect.width - line.width) * 0.5f;
    if (style.horizontal == HorizontalAlign::right) x += rect.width - line.width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      if (codepoints[i] != ' ') layout.glyphs.push_back({codepoints[i], {x, baseline}});
      x += font.advance(codepoints[i], i + 1 < line.end ? codepoints[i + 1] : 0, style.size);
    }
    baseline -= line_height;
  }
  return layout;
}

glm::vec2 measure_text(const Font& font, std::string_view text, float size, float wrap_width) {
  const TextStyle style{size, {}, HorizontalAlign::left, VerticalAlign::top, wrap_width > 0};
  return layout_text(font, text, style, Rect{0, 0, wrap_width, 0}).size;
}

}  // namespace cy::render
