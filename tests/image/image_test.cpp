// Pictures in memory and in files: the PNG round trip and errors that name the file.
#include "platform/image/image.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/image/image_codec.hpp"

namespace cy::image {
namespace {

std::string temp_file(const std::string& name) { return (std::filesystem::path(::testing::TempDir()) / name).string(); }

TEST(Image, PngRoundTripKeepsEveryPixel) {
  Image image(3, 2, {10, 20, 30, 255});
  image.set_pixel(2, 1, {200, 0, 100, 128});
  const std::string path = temp_file("round_trip.png");
  write_png(path, image);
  const Image loaded = load_file(path);
  EXPECT_EQ(loaded.width, 3);
  EXPECT_EQ(loaded.height, 2);
  EXPECT_EQ(loaded.rgba, image.rgba);

  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string problem;
  const std::optional<Image> decoded = decode(bytes, 6, problem);
  ASSERT_TRUE(decoded.has_value()) << problem;
  EXPECT_EQ(decoded->rgba, image.rgba) << "a downloaded picture decodes the same";
}

TEST(Image, UnreadablePictureFilesAreReportedByName) {
  const struct {
    const char* name;
    std::string bytes;  // what the file holds; empty: no file at all
    const char* problem;
  } cases[] = {
      {"garbage.png", std::string("\x01\x02\x03\x04\x05", 5), ": not a picture"},
      {"one_pixel.ppm", std::string("P6\n1 1\n255\n\x10\x20\x30", 14), ": not a picture"},
      {"missing.png", "", ": cannot open the picture file"},
  };
  for (const auto& c : cases) {
    const std::string path = temp_file(c.name);
    std::filesystem::remove(path);
    if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
    try {
      load_file(path);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const ImageError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(path + c.problem, 0), 0u) << error.what();
    }
  }
}

TEST(Image, SidesMustBePositive) {
  EXPECT_THROW(Image(0, 4), ImageError);
  EXPECT_THROW(write_png(temp_file("empty.png"), Image()), ImageError);
}

}  // namespace
}  // namespace cy::image
