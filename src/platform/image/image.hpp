#pragma once
// RGBA pictures in memory, as every part of the engine hands them on: decoded from files or downloads,
// drawn into textures, read back from the screen, written as PNG. Rows run from the top of the picture
// down, four bytes a pixel.
#include <glm/glm.hpp>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace cy::image {

// A picture that cannot be made, read or written; the message names the file or source and the problem.
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(int width_, int height_, glm::u8vec4 fill = {0, 0, 0, 0});

  glm::u8vec4 pixel(int x, int y) const;
  void set_pixel(int x, int y, glm::u8vec4 colour);
};

}  // namespace cy::image
