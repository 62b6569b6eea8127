// Text measuring and layout with the game's font, without GL.
#include "platform/render/text_layout.hpp"
#include "platform/render/render_error.hpp"

#include <gtest/gtest.h>

namespace cy::render {
namespace {

// Measures, wraps, aligns and bakes text with one font that the whole suite shares, and needs no
// graphics context. Wrapping and alignment are judged against the font's own line height, ascent
// and measured widths, so those expectations follow the font instead of fixed pixel numbers. Test
// bodies reach the font through font(), which may be dereferenced only between the suite's set-up
// and tear-down.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = std::make_unique<Font>(); }
  static void TearDownTestSuite() { font_.reset(); }
  const Font& font() const { return *font_; }

  // Static because googletest builds a new fixture object for each test, while the font is loaded
  // once.
  static inline std::unique_ptr<Font> font_;
};

TEST_F(TextLayoutTest, MeasuresOneLineWithoutWrapping) {
  const glm::vec2 short_word = measure_text(font(), "Go", 20);
  const glm::vec2 sentence = measure_text(font(), "Go to the destination marker", 20);
  EXPECT_GT(short_word.x, 10.0f);
  // The sentence has 28 characters to the word's 2, so a factor of 5 leaves ample room for narrow
  // letters.
  EXPECT_GT(sentence.x, short_word.x * 5);
  EXPECT_FLOAT_EQ(sentence.y, font().line_height(20));
  EXPECT_NEAR(measure_text(font(), "Go", 40).x, short_word.x * 2, 1.0f) << "width grows with the size";
}

TEST_F(TextLayoutTest, WrapsBetweenWordsToStayWithinTheWidth) {
  const std::string text = "Pick modules and place on highlighted area";
  const float one_line = measure_text(font(), text, 16).x;
  const glm::vec2 wrapped = measure_text(font(), text, 16, one_line / 2.5f);
  EXPECT_LE(wrapped.x, one_line / 2.5f);
  // Two lines could hold at most 2 x 0.4 = 0.8 of the one-line width, so at least three are
  // needed.
  EXPECT_GE(wrapped.y, 3 * font().line_height(16) - 0.01f);
  EXPECT_FLOAT_EQ(measure_text(font(), "Level\nComplete", 16).y, 2 * font().line_height(16))
      << "a line break starts a line";
  EXPECT_FLOAT_EQ(measure_text(font(), "Unbreakable", 16, 5).y, font().line_height(16))
      << "a long word keeps its own line";
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
  const Rect rect{100, 50, 300, 200};
  const float width = measure_text(font(), "Next", 24).x;
  struct Case {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float first_pen_x;
    float block_top;
  };
  const float height = font().line_height(24);
  // Y grows upwards: the top case starts its block at 50 + 200 = 250, the bottom case at 50 plus
  // one line height.
  const Case cases[] = {
      {HorizontalAlign::left, VerticalAlign::top, rect.x, rect.y + rect.height},
      {HorizontalAlign::centre, VerticalAlign::middle, rect.x + (rect.width - width) / 2,
       rect.y + (rect.height + height) / 2},
      {HorizontalAlign::right, VerticalAlign::bottom, rect.x + rect.width - width, rect.y + height},
  };
  for (const Case& c : cases) {
    const TextLayout layout = layout_text(font(), "Next", TextStyle{24, {}, c.horizontal, c.vertical, true}, rect);
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_NEAR(layout.glyphs[0].pen.x, c.first_pen_x, 0.01f);
    // The pen sits on the baseline, one ascent below the block's top.
    EXPECT_NEAR(layout.glyphs[0].pen.y, c.block_top - font().ascent(24), 0.01f);
  }
}

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
  // Five bytes give four glyphs: C3 A9 decodes to 3 x 64 + 41 = 233, which is E9.
  const TextLayout accented = layout_text(font(), "Caf\xC3\xA9", TextStyle{}, Rect{0, 0, 500, 50});
  ASSERT_EQ(accented.glyphs.size(), 4u);
  EXPECT_EQ(accented.glyphs[3].codepoint, 0xE9u);
  // C3 announces a second byte, but the string ends there.
  const TextLayout broken = layout_text(font(), "A\xC3", TextStyle{}, Rect{0, 0, 500, 50});
  ASSERT_EQ(broken.glyphs.size(), 2u);
  EXPECT_EQ(broken.glyphs[1].codepoint, static_cast<std::uint32_t>('?'));
}

TEST_F(TextLayoutTest, BakedAtlasHoldsInkForLettersAndNoneForSpace) {
  const GlyphAtlas atlas = font().bake(18);
  const BakedGlyph& a = atlas.glyph('A');
  EXPECT_GT(a.right - a.left, 5.0f);
  EXPECT_GT(a.top, 10.0f) << "a capital rises well above the baseline";
  // Glyph edges are measured from the baseline, where a capital A ends.
  EXPECT_NEAR(a.bottom, 0.0f, 1.0f);
  const BakedGlyph& space = atlas.glyph(' ');
  EXPECT_EQ(space.right - space.left, 0.0f);
}

TEST(Font, MissingFileIsReported) {
  try {
    Font font("/nonexistent/font.ttf");
    FAIL() << "a missing font must be reported";
  } catch (const RenderError& error) {
    EXPECT_STREQ(error.what(), "/nonexistent/font.ttf: cannot open the font file");
  }
}

}  // namespace
}  // namespace cy::render
