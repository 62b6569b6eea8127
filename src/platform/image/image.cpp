/*
 * Allocates pixel storage and maps x, y to byte offsets in it, four bytes a pixel, row after row.
 */
#include "platform/image/image.hpp"

#include <string>

namespace cy::image {

Image::Image(int width_, int height_, glm::u8vec4 fill) : width(width_), height(height_) {
  if (width <= 0 || height <= 0)
    throw ImageError("image of " + std::to_string(width) + " by " + std::to_string(height) +
                     " pixels: sides must be positive");
  // Widened before multiplying, since a product such as 50000 by 50000 does not fit an int.
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) set_pixel(x, y, fill);
}

// The caller keeps x and y inside the picture. With width 4, pixel (1, 2) starts at byte (2 * 4 +
// 1) * 4 = 36.
glm::u8vec4 Image::pixel(int x, int y) const {
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void Image::set_pixel(int x, int y, glm::u8vec4 colour) {
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  rgba[at] = colour.x;
  rgba[at + 1] = colour.y;
  rgba[at + 2] = colour.z;
  rgba[at + 3] = colour.w;
}

}  // namespace cy::image
