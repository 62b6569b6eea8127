/*
 * Turns the bytes of an encoded picture into RGBA pixels with stb_image. It reads the header
 * first, holds the dimensions against a pixel limit, and only then decodes and copies the pixels.
 * Each refusal returns nothing and leaves its reason in `problem`, which stays untouched on
 * success.
 */
#include "platform/web/picture.hpp"

#include <climits>
#include <memory>

// A private copy of the decoder: its functions stay local to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace cy::web {

std::optional<Picture> decode_picture(std::string_view bytes, std::int64_t max_pixels, std::string& problem) {
  // The decoder takes the length as an int, so a longer body could not be passed to it correctly.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    problem = bytes.empty() ? "not a picture: the body is empty" : "not a picture: the body is too large";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Check the header first, so that a small file claiming huge dimensions is refused before decoding.
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    problem = std::string("not a picture: ") + stbi_failure_reason();
    return std::nullopt;
  }
  // Multiplied in 64 bits: 60000 x 60000 is 3.6 billion, more than an int holds.
  if (static_cast<std::int64_t>(width) * height > max_pixels) {
    problem = "picture of " + std::to_string(width) + "x" + std::to_string(height) +
              " pixels is larger than the limit of " + std::to_string(max_pixels) + " pixels";
    return std::nullopt;
  }
  // The 4 asks for RGBA whatever the file stores, so `channels`, which reports the file's own
  // count, is not used for the size. The buffer is the decoder's and is freed by its own function
  // on every return.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) {
    problem = std::string("not a picture: ") + stbi_failure_reason();
    return std::nullopt;
  }
  Picture picture{width, height, {}};
  // Four bytes per pixel: a 2x3 picture takes 24.
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return picture;
}

}  // namespace cy::web
