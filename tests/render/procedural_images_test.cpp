// Pictures: PNG round trip, decoding errors and the procedural textures, without GL.
#include "platform/render/image.hpp"
#include "platform/render/render_error.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace cy::render {
namespace {

int difference(glm::u8vec4 a, glm::u8vec4 b) {
  const glm::ivec4 d = glm::abs(glm::ivec4(a) - glm::ivec4(b));
  return d.x + d.y + d.z + d.w;
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
  Image image(3, 2, {10, 20, 30, 255});
  image.set_pixel(2, 1, {200, 0, 100, 128});
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "round_trip.png").string();
  write_png(path, image);
  const Image loaded = load_image(path);
  EXPECT_EQ(loaded.width, 3);
  EXPECT_EQ(loaded.height, 2);
  EXPECT_EQ(loaded.rgba, image.rgba);

  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(decode_image(bytes, "download").rgba, image.rgba) << "a downloaded picture decodes the same";
}

TEST(Image, UnreadablePicturesAreReportedByName) {
  const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5};
  try {
    decode_image(garbage, "http://promo/icon.png");
    FAIL();
  } catch (const RenderError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("http://promo/icon.png: cannot decode the picture", 0), 0u)
        << error.what();
  }
  EXPECT_THROW(load_image("/nonexistent/picture.png"), RenderError);
  EXPECT_THROW(Image(0, 4), RenderError);
}

TEST(Image, CheckerAlternatesCells) {
  const Image checker = make_checker_image(8, 2, {0, 0, 0, 255}, {255, 255, 255, 255});
  EXPECT_EQ(checker.pixel(0, 0), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(checker.pixel(5, 0), glm::u8vec4(255, 255, 255, 255));
  EXPECT_EQ(checker.pixel(5, 5), glm::u8vec4(0, 0, 0, 255));
}

// Scrolling water must not show a seam: across the tile's wrap the colour changes no more than
// between typical neighbours inside it.
TEST(Image, WaterTilesSeamlessly) {
  const int size = 64;
  const Image water = make_water_image(size, {20, 60, 110, 255}, {120, 190, 230, 255});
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
