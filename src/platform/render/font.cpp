/*
 * Reads a font file once, answers layout questions from its metrics and rasterises its codepoint
 * ranges into one atlas. Metrics are kept in font units and scaled on each call, so one Font
 * serves many sizes, while bake makes an atlas for a single pixel size. The atlas stores its
 * glyphs in range order and glyph_index turns a codepoint into that position, so both must walk
 * the ranges alike.
 */
#include "platform/render/font.hpp"

#include "platform/render/render_error.hpp"

#include <fstream>
#include <iterator>

// The TrueType reader stays private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace cy::render {

struct Font::Impl {
  std::string path;
  std::vector<CodepointRange> ranges;
  // info points into these bytes, so they must stay unchanged while the font is in use. Moving a
  // Font moves only the pointer to Impl, which leaves both in place.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, line_gap = 0;

  float scale(float size) const { return stbtt_ScaleForPixelHeight(&info, size); }
};

Font::Font(const std::string& path, std::vector<CodepointRange> ranges) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->ranges = std::move(ranges);
  if (impl_->ranges.empty()) throw RenderError(path + ": no codepoints to bake");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RenderError(path + ": cannot open the font file");
  impl_->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
  if (offset < 0 || stbtt_InitFont(&impl_->info, impl_->data.data(), offset) == 0)
    throw RenderError(path + ": not a TrueType font");
  stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->line_gap);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

float Font::ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->scale(size); }

float Font::line_height(float size) const {
  // descent is negative below the baseline, so subtracting it adds. The scale maps ascent minus
  // descent to size, so the result is size plus the scaled line gap.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->line_gap) * impl_->scale(size);
}

float Font::advance(std::uint32_t codepoint, std::uint32_t next, float size) const {
  int advance = 0, bearing = 0;
  const int cp = static_cast<int>(codepoint);
  stbtt_GetCodepointHMetrics(&impl_->info, cp, &advance, &bearing);
  // Kerning is in font units like the advance, so the two are summed before scaling; a next of 0
  // means that no character follows.
  const int kern = next != 0 ? stbtt_GetCodepointKernAdvance(&impl_->info, cp, static_cast<int>(next)) : 0;
  return static_cast<float>(advance + kern) * impl_->scale(size);
}

// base counts the glyphs of the ranges already passed. With {32, 95} and {160, 224}, codepoint 233
// gives 95 + (233 - 160) = 168, and an unlisted one gives '?' at 63 - 32 = 31. The list must not
// be empty, which the Font constructor ensures for its own ranges.
std::size_t glyph_index(const std::vector<CodepointRange>& ranges, std::uint32_t codepoint) {
  std::size_t base = 0;
  for (const CodepointRange& range : ranges) {
    if (codepoint >= range.first && codepoint < range.first + range.count) return base + (codepoint - range.first);
    base += range.count;
  }
  const CodepointRange& first = ranges.front();
  return '?' >= first.first && '?' < first.first + first.count ? '?' - first.first : 0;
}

const std::string& Font::path() const { return impl_->path; }

bool Font::has_glyph(std::uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

const BakedGlyph& GlyphAtlas::glyph(std::uint32_t codepoint) const { return glyphs[glyph_index(ranges, codepoint)]; }

GlyphAtlas Font::bake(int pixel_size) const {
  if (pixel_size <= 0 || pixel_size > 512)
    throw RenderError(impl_->path + ": cannot bake glyphs of " + std::to_string(pixel_size) + " pixels (1 to 512)");
  // One slot per codepoint, in range order; an attempt at a larger side overwrites them.
  std::vector<stbtt_packedchar> packed;
  for (const CodepointRange& range : impl_->ranges) packed.resize(packed.size() + range.count);

  // Start small and double the atlas until every glyph fits.
  for (int side = 128;; side *= 2) {
    if (side > 8192)
      throw RenderError(impl_->path + ": glyphs of " + std::to_string(pixel_size) + " pixels do not fit an atlas");
    std::vector<unsigned char> coverage(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    stbtt_pack_context context;
    if (stbtt_PackBegin(&context, coverage.data(), side, side, 0, 1, nullptr) == 0)
      throw RenderError(impl_->path + ": cannot start packing glyphs");
    bool fitted = true;
    std::size_t base = 0;
    for (const CodepointRange& range : impl_->ranges) {
      // Once a range fails, the rest are skipped and the whole attempt is repeated at twice the
      // side.
      fitted = fitted && stbtt_PackFontRange(&context, impl_->data.data(), 0, static_cast<float>(pixel_size),
                                             static_cast<int>(range.first), static_cast<int>(range.count),
                                             packed.data() + base) != 0;
      base += range.count;
    }
    stbtt_PackEnd(&context);
    if (!fitted) continue;

    GlyphAtlas atlas{pixel_size, image::Image(side, side, {255, 255, 255, 0}), {}, impl_->ranges};
    for (std::size_t i = 0; i < coverage.size(); ++i) atlas.image.rgba[i * 4 + 3] = coverage[i];
    const float texel = 1.0f / static_cast<float>(side);
    // stb measures y downwards, both from the baseline and from the image's top, so both are
    // flipped: in an atlas of side 128, a glyph ending at row 32 gets a low v of 1 - 32 / 128 =
    // 0.75.
    for (const stbtt_packedchar& c : packed) {
      // The atlas is uploaded bottom row first, so the glyph's last image row is its lowest v.
      atlas.glyphs.push_back({c.xoff,
                              -c.yoff2,
                              c.xoff2,
                              -c.yoff,
                              {c.x0 * texel, 1.0f - c.y1 * texel},
                              {c.x1 * texel, 1.0f - c.y0 * texel}});
    }
    return atlas;
  }
}

}  // namespace cy::render
