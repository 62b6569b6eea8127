/*
 * Computes RGBA pixels row by row, then has stb encode the same buffer as PNG and JPEG into the
 * picture's strings.
 */
#include "test_picture.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace cy::test {

TestPicture make_test_picture(int width, int height) {
  TestPicture picture{width, height, {}, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts keep the low eight bits: at x = 7 red is 280 and wraps to 24.
      picture.rgba.insert(picture.rgba.end(),
                          {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(90 * y),
                           static_cast<std::uint8_t>(200 - 10 * x), static_cast<std::uint8_t>(255 - y)});
    }
  }
  // stb may hand over one file in several pieces, so each piece is appended.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // The last argument is the row stride in bytes, four per pixel.
  stbi_write_png_to_func(append, &picture.png, width, height, 4, picture.rgba.data(), width * 4);
  stbi_write_jpg_to_func(append, &picture.jpeg, width, height, 4, picture.rgba.data(), 90);
  return picture;
}

}  // namespace cy::test
