// The pixels of a page's canvas for its size on screen and the device pixel ratio.
#include "platform/render/canvas_size.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace cy::render {
namespace {

// Each row gives a page size, a device pixel ratio and the canvas size expected from them. The
// rows show the ratio held between 1 and 2, lowered further when the canvas would have too many
// pixels, and each side rounded to whole pixels.
struct CanvasCase {
  const char* what;
  glm::dvec2 css;
  double ratio;
  glm::ivec2 pixels;
};

class CanvasPixels : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasPixels, FollowTheScreenWithinTheCaps) {
  const CanvasCase& c = GetParam();
  EXPECT_EQ(canvas_pixels(c.css, c.ratio), c.pixels) << c.what;
}

// The tablet at ratio 2 would need 3,145,728 pixels; a ratio of about 1.624 gives 1663 by 1247,
// some 2.07 million. The big screen exceeds that even at 1 and stays there. A missing ratio counts
// as 1, and an empty canvas still gets 2 by 2 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasPixels,
    ::testing::Values(CanvasCase{"desktop_at_1", {1280, 720}, 1, {1280, 720}},
                      CanvasCase{"laptop_at_1_5", {960, 540}, 1.5, {1440, 810}},
                      CanvasCase{"phone_ratio_capped_at_2", {412, 915}, 2.625, {824, 1830}},
                      CanvasCase{"tablet_pixel_budget", {1024, 768}, 2, {1663, 1247}},
                      CanvasCase{"big_screen_never_below_1", {2560, 1440}, 2, {2560, 1440}},
                      CanvasCase{"zoomed_out_below_1", {1600, 900}, 0.5, {1600, 900}},
                      CanvasCase{"fraction_rounds", {333.4, 200.6}, 1, {333, 201}},
                      CanvasCase{"collapsed_canvas", {0, 0}, 2, {2, 2}},
                      CanvasCase{"no_ratio", {800, 600}, std::numeric_limits<double>::quiet_NaN(), {800, 600}}),
    [](const ::testing::TestParamInfo<CanvasCase>& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace cy::render
