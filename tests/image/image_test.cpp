// Pictures in memory and in files: the PNG round trip and errors that name the file.
#include "platform/image/image.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/image/image_codec.hpp"

namespace cy::image {
namespace {

// Writes small pictures to the test runner's temporary folder and loads them back, comparing sizes
// and colour values; empty or unreadable input must end in an ImageError. The tests share no
// objects, only that folder, so their file names differ. Lossless output is compared whole, lossy
// output at two sample points within a tolerance.
std::string temp_file(const std::string& name) { return (std::filesystem::path(::testing::TempDir()) / name).string(); }

TEST(Image, PngRoundTripKeepsEveryPixel) {
  Image image(3, 2, {10, 20, 30, 255});
  // The one different pixel sits in the last column and row and is half transparent, so swapped
  // sides or a dropped alpha would show.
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

// Screenshots: JPEG by the file's ending, whatever its case, close to the pixels; PNG otherwise, exact.
TEST(Image, PicturesAreWrittenAsJpegOrPngByTheirEnding) {
  Image image(16, 16, {40, 120, 200, 255});
  // The colour changes at row 8, on an edge of JPEG's 8 x 8 blocks; the points sampled below, (2,
  // 2) and (12, 12), lie at least four rows from it.
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.set_pixel(x, y, {250, 250, 250, 255});
  // The last ending decides, so shot.jpg.png is a PNG.
  const struct {
    const char* name;
    bool jpeg;
  } cases[] = {{"shot.jpg", true}, {"shot.JPEG", true}, {"shot.png", false}, {"shot.jpg.png", false}, {"shot", false}};
  for (const auto& c : cases) {
    const std::string path = temp_file(c.name);
    write_picture(path, image);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The signature checks read bytes 0 to 3, so a shorter file ends the test here.
    ASSERT_GE(bytes.size(), 4u) << c.name;
    EXPECT_EQ(bytes.substr(0, 2) == "\xFF\xD8", c.jpeg) << c.name << ": JPEG's start of image";
    EXPECT_EQ(bytes.substr(1, 3) == "PNG", !c.jpeg) << c.name;
    const Image loaded = load_file(path);
    ASSERT_EQ(loaded.width, 16) << c.name;
    if (!c.jpeg) {
      EXPECT_EQ(loaded.rgba, image.rgba) << c.name;
    }
    // Alpha is compared too: JPEG stores none, so loading must supply a value near 255.
    for (const auto& [x, y] : {std::pair(2, 2), std::pair(12, 12)})
      for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(loaded.pixel(x, y)[channel], image.pixel(x, y)[channel], 8) << c.name << " at " << x << ", " << y;
  }
  EXPECT_THROW(write_picture(temp_file("empty.jpg"), Image()), ImageError);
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
    // A file left by an earlier run would make missing.png loadable; removing a file that is not
    // there is no error.
    std::filesystem::remove(path);
    if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
    try {
      load_file(path);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const ImageError& error) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and further detail may follow.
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
