// The procedural textures, without GL.
#include "platform/render/procedural_images.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace cy::render {
namespace {

int difference(glm::u8vec4 a, glm::u8vec4 b) {
  const glm::ivec4 d = glm::abs(glm::ivec4(a) - glm::ivec4(b));
  return d.x + d.y + d.z + d.w;
}

TEST(ProceduralImages, CheckerAlternatesCells) {
  const image::Image checker = make_checker_image(8, 2, {0, 0, 0, 255}, {255, 255, 255, 255});
  EXPECT_EQ(checker.pixel(0, 0), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(checker.pixel(5, 0), glm::u8vec4(255, 255, 255, 255));
  EXPECT_EQ(checker.pixel(5, 5), glm::u8vec4(0, 0, 0, 255));
}

// Scrolling water must not show a seam: across the tile's wrap the colour changes no more than
// between typical neighbours inside it.
TEST(ProceduralImages, WaterTilesSeamlessly) {
  const int size = 64;
  const image::Image water = make_water_image(size, {20, 60, 110, 255}, {120, 190, 230, 255});
  int inside = 0, across = 0, spread = 0;
  for (int i = 0; i < size; ++i) {
    inside = std::max({inside, difference(water.pixel(size / 2, i), water.pixel(size / 2 + 1, i)),
                       difference(water.pixel(i, size / 2), water.pixel(i, size / 2 + 1))});
    across = std::max({across, difference(water.pixel(size - 1, i), water.pixel(0, i)),
                       difference(water.pixel(i, size - 1), water.pixel(i, 0))});
    spread = std::max(spread, difference(water.pixel(0, 0), water.pixel(i, i)));
  }
  EXPECT_GT(spread, 60) << "the ripples should vary";
  EXPECT_LE(across, inside * 2 + 2);
}

}  // namespace
}  // namespace cy::render
