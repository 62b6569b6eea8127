// Decoding pictures: bytes from a server or a file are never trusted to be a well-formed file.
#include <gtest/gtest.h>

#include <string>

#include "platform/image/image_codec.hpp"
#include "test_picture.hpp"

namespace cy::image {
namespace {

constexpr std::int64_t kLimit = 1 << 20;

// The start of a JPEG file with one Huffman table whose sixteen code counts add up to `codes`, followed by
// that many code values; no frame follows.
std::string jpeg_with_huffman_codes(int codes) {
  std::string counts(16, '\0');
  for (int i = 15; i >= 0 && codes > 0; --i) {
    const int here = codes > 255 ? 255 : codes;
    counts[static_cast<std::size_t>(i)] = static_cast<char>(here);
    codes -= here;
  }
  int total = 0;
  for (const char c : counts) total += static_cast<unsigned char>(c);
  const int length = 2 + 1 + 16 + total;
  std::string bytes = "\xFF\xD8\xFF\xC4";
  bytes += static_cast<char>(length >> 8);
  bytes += static_cast<char>(length & 0xFF);
  bytes += '\x10';  // an AC table, number 0
  bytes += counts + std::string(static_cast<std::size_t>(total), '\x01') + "\xFF\xD9";
  return bytes;
}

TEST(PictureDecoding, RefusesJpegHuffmanTablesOfMoreThan256Codes) {
  const std::string too_many = "not a picture: a JPEG Huffman table holds more than 256 codes";
  const struct {
    int codes;
    const char* fill;  // 0xFF bytes the file may start with before its first marker
    bool refused_for_codes;
  } cases[] = {{257, "", true}, {510, "", true}, {257, "\xFF\xFF", true}, {256, "", false}, {12, "\xFF", false}};
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(decode(c.fill + jpeg_with_huffman_codes(c.codes), kLimit, problem).has_value()) << c.codes;
    EXPECT_EQ(problem == too_many, c.refused_for_codes) << c.codes << " codes: " << problem;
  }
}

TEST(PictureDecoding, DecodesJpegFilesWithTheirTables) {
  const test::TestPicture picture = test::make_test_picture(5, 3);
  std::string problem;
  const auto decoded = decode(picture.jpeg, kLimit, problem);
  ASSERT_TRUE(decoded.has_value()) << problem;
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->rgba.size(), 5u * 3u * 4u);
}

TEST(PictureDecoding, RefusesPicturesWithoutPixels) {
  // A BMP header of one column and no rows, 24 bits a pixel.
  std::string bmp("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\0\0\0\0\x01\0\x18\0", 30);
  bmp += std::string(24, '\0') + "\x10\x20\x30\0";
  std::string problem;
  EXPECT_FALSE(decode(bmp, kLimit, problem).has_value());
  EXPECT_EQ(problem, "not a picture: 1x0 pixels");
}

TEST(PictureDecoding, RefusesFormatsOtherThanTheFiveDownloadedOnes) {
  // A one-pixel PPM: a picture format the decoder could read but pictures are never downloaded in.
  std::string problem;
  EXPECT_FALSE(decode(std::string("P6\n1 1\n255\n\x10\x20\x30", 14), kLimit, problem).has_value());
  EXPECT_NE(problem.find("not a picture"), std::string::npos) << problem;
}

TEST(PictureDecoding, RefusesPicturesOverThePixelLimit) {
  const test::TestPicture picture = test::make_test_picture(5, 3);
  std::string problem;
  EXPECT_TRUE(decode(picture.png, 15, problem).has_value()) << problem;
  EXPECT_FALSE(decode(picture.png, 14, problem).has_value());
  EXPECT_EQ(problem, "picture of 5x3 pixels is larger than the limit of 14 pixels");
}

}  // namespace
}  // namespace cy::image
