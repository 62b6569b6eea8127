// Off-screen renders of the overlay layer: order, fills, pictures and text.
#include "render_fixture.hpp"

namespace cy::render::testing {
namespace {

// Draws overlay quads, pictures and text over a black sky and judges them by the pixels read back.
// Tests put their elements into frame_.overlay, pass frame_ to the fixture's draw(), and sample
// the image with screen_pixel, whose y counts up from the bottom like the overlay's own
// rectangles. Quads are checked at chosen points. Text has no exact pixels to expect, so ink()
// scans the whole image and reports how much is lit, where, and whether any of it left the
// rectangle.
class OverlayRender : public RenderTest {
 protected:
  void SetUp() override {
    // A failed ASSERT in the base returns from that call only, so the lines below still run and
    // must not use the renderer; gtest then skips the test body.
    RenderTest::SetUp();
    frame_.sun.shadows = false;
    frame_.sky = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)};  // black background: ink stands out
  }
  FrameDescription frame_;
};

constexpr glm::vec4 red{1, 0, 0, 1};
constexpr glm::vec4 green{0, 1, 0, 1};

TEST_F(OverlayRender, LaterQuadDrawsOnTopOfEarlierOne) {
  const OverlayQuad a{{20, 20, 60, 60}, red};
  const OverlayQuad b{{50, 50, 60, 60}, green};
  // Both orders are drawn, so a rule that favoured one colour or position could not pass. The
  // quads span 20 to 80 and 50 to 110 on each axis, which puts (65, 65) inside both.
  for (bool red_first : {true, false}) {
    frame_.overlay = red_first ? Overlay{a, b} : Overlay{b, a};
    const glm::ivec4 overlap = screen_pixel(draw(frame_), 65, 65);
    EXPECT_EQ(overlap, red_first ? glm::ivec4(0, 255, 0, 255) : glm::ivec4(255, 0, 0, 255))
        << "red first: " << red_first;
  }
  EXPECT_EQ(last_stats_.overlay_draw_calls, 1) << "plain quads share one call";
}

// Points are picked close to either side of the fill's edge, so a wrong origin, direction or
// amount shows up in at least one of them.
struct FillCase {
  const char* name;
  Fill fill;
  std::vector<glm::vec2> filled;  // fractions of the bar's width and height
  std::vector<glm::vec2> empty;
};

TEST_F(OverlayRender, FillAmountColoursOnlyThatShareOfTheQuad) {
  // With a quarter filled from the left the edge lies at x = 10 + 0.25 * 140 = 45; the samples at
  // 0.2 and 0.3 fall at 38 and 52.
  const Rect bar{10, 10, 140, 100};
  const std::vector<FillCase> cases{
      {"horizontal from the left", {FillMethod::horizontal, FillOrigin::left, 0.25f}, {{0.2f, 0.5f}}, {{0.3f, 0.5f}}},
      {"horizontal from the right", {FillMethod::horizontal, FillOrigin::right, 0.25f}, {{0.8f, 0.5f}}, {{0.7f, 0.5f}}},
      {"vertical from the bottom", {FillMethod::vertical, FillOrigin::bottom, 0.25f}, {{0.5f, 0.2f}}, {{0.5f, 0.3f}}},
      {"vertical from the top", {FillMethod::vertical, FillOrigin::top, 0.25f}, {{0.5f, 0.8f}}, {{0.5f, 0.7f}}},
      // A clockwise quarter from the top covers the upper right quadrant only.
      {"radial from the top, clockwise",
       {FillMethod::radial360, FillOrigin::top, 0.25f, true},
       {{0.7f, 0.7f}},
       {{0.3f, 0.7f}, {0.7f, 0.3f}, {0.3f, 0.3f}}},
      {"radial from the top, counter-clockwise",
       {FillMethod::radial360, FillOrigin::top, 0.25f, false},
       {{0.3f, 0.7f}},
       {{0.7f, 0.7f}, {0.7f, 0.3f}}},
      {"radial three quarters from the bottom",
       {FillMethod::radial360, FillOrigin::bottom, 0.75f, true},
       {{0.3f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}},
       {{0.7f, 0.3f}}},
      {"nothing filled", {FillMethod::horizontal, FillOrigin::left, 0.0f}, {}, {{0.05f, 0.5f}}},
  };
  for (const FillCase& c : cases) {
    frame_.overlay = {OverlayQuad{bar, red, {}, {0, 0, 1, 1}, c.fill}};
    const image::Image image = draw(frame_);
    auto at = [&](glm::vec2 share) {
      return screen_pixel(image, glm::vec2(bar.x, bar.y) + share * glm::vec2(bar.width, bar.height));
    };
    // Red alone tells the two apart: the bar is pure red and the background black.
    for (glm::vec2 share : c.filled) EXPECT_EQ(at(share).x, 255) << c.name << " at " << share.x << ", " << share.y;
    for (glm::vec2 share : c.empty) EXPECT_EQ(at(share).x, 0) << c.name << " at " << share.x << ", " << share.y;
  }
}

TEST_F(OverlayRender, PictureShowsUprightInItsQuad) {
  // 2 x 2 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
  image::Image picture(2, 2);
  picture.set_pixel(0, 0, {255, 0, 0, 255});
  picture.set_pixel(1, 0, {0, 255, 0, 255});
  picture.set_pixel(0, 1, {0, 0, 255, 255});
  picture.set_pixel(1, 1, {255, 255, 255, 255});
  const TextureId texture = renderer().add_texture(picture, TextureOptions{false, false, false});
  frame_.overlay = {OverlayQuad{{40, 20, 80, 80}, glm::vec4(1.0f), texture}};
  const image::Image image = draw(frame_);
  // The quad spans x 40 to 120 and y 20 to 100, so each texel covers 40 x 40 pixels and each
  // sample sits 10 pixels in from two outer edges. Picture row 0 must appear at the high y.
  EXPECT_EQ(screen_pixel(image, 50, 90), glm::ivec4(255, 0, 0, 255)) << "top left";
  EXPECT_EQ(screen_pixel(image, 110, 90), glm::ivec4(0, 255, 0, 255)) << "top right";
  EXPECT_EQ(screen_pixel(image, 50, 30), glm::ivec4(0, 0, 255, 255)) << "bottom left";
  EXPECT_EQ(screen_pixel(image, 110, 30), glm::ivec4(255, 255, 255, 255)) << "bottom right";
  renderer().remove_texture(texture);
}

struct InkBox {
  int count = 0;
  // The bounds start inverted, so the first lit pixel sets both. With no ink they stay that way,
  // and high - low is hugely negative.
  glm::ivec2 low{1 << 20}, high{-1};
};

// Counts lit pixels inside and outside a rectangle and finds the bounds of the inside ones.
std::pair<InkBox, int> ink(const image::Image& image, const Rect& rect) {
  InkBox inside;
  int outside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Brightness sums three channels, up to 765, so the faintest edge pixels of a glyph are not
      // counted as ink.
      if (brightness(screen_pixel(image, x, y)) < 60) continue;
      const bool in = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
      if (!in) {
        ++outside;
        continue;
      }
      ++inside.count;
      inside.low = glm::min(inside.low, glm::ivec2(x, y));
      inside.high = glm::max(inside.high, glm::ivec2(x, y));
    }
  }
  return {inside, outside};
}

TEST_F(OverlayRender, TextInksItsRectangleOnlyAndFollowsAlignment) {
  const Rect rect{20, 20, 120, 80};
  struct Case {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    bool ink_left, ink_low;  // which half of the rectangle holds the text
  };
  // Opposite corners, so both axes flip between the cases. Top alignment means ink_low is false
  // because y grows upwards.
  for (const Case& c : {Case{HorizontalAlign::left, VerticalAlign::top, true, false},
                        Case{HorizontalAlign::right, VerticalAlign::bottom, false, true}}) {
    TextStyle style{16, glm::vec4(1.0f), c.horizontal, c.vertical, true};
    frame_.overlay = {OverlayText{rect, "Lift", style}};
    const auto [inside, outside] = ink(draw(frame_), rect);
    EXPECT_GT(inside.count, 40);
    EXPECT_EQ(outside, 0);
    const float centre_x = (inside.low.x + inside.high.x) * 0.5f, centre_y = (inside.low.y + inside.high.y) * 0.5f;
    // The bounds' centre is compared with the rectangle's, (80, 60), which leaves room for
    // differing glyph shapes.
    EXPECT_EQ(centre_x < rect.x + rect.width / 2, c.ink_left);
    EXPECT_EQ(centre_y < rect.y + rect.height / 2, c.ink_low);
  }
}

TEST_F(OverlayRender, WrappedTextStaysInsideANarrowRectangle) {
  const Rect rect{30, 10, 100, 100};
  frame_.overlay = {OverlayText{rect, "Pick modules and place on highlighted area", TextStyle{13, glm::vec4(1.0f)}}};
  const auto [inside, outside] = ink(draw(frame_), rect);
  EXPECT_EQ(outside, 0);
  // More than two line heights between lowest and highest ink needs a third line. Text that drew
  // nothing fails here too, since its inverted bounds give a negative height.
  EXPECT_GT(inside.high.y - inside.low.y, 2 * renderer().font().line_height(13))
      << "the sentence should take three lines or more";
}

}  // namespace
}  // namespace cy::render::testing
