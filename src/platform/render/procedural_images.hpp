#pragma once
// RGBA pictures in memory: loaded from files or downloads, made procedurally, written as PNG.
// Rows run from the top of the picture down, four bytes a pixel.
#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cy::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(int width_, int height_, glm::u8vec4 fill = {0, 0, 0, 0});

  glm::u8vec4 pixel(int x, int y) const;
  void set_pixel(int x, int y, glm::u8vec4 colour);
};

Image load_image(const std::string& path);
// Decodes PNG, JPEG, BMP or TGA bytes (a downloaded picture); `source_name` names them in errors.
Image decode_image(std::span<const std::uint8_t> bytes, const std::string& source_name);
void write_png(const std::string& path, const Image& image);

// A checkerboard of `cells` by `cells` squares over `size` by `size` pixels.
Image make_checker_image(int size, int cells, glm::u8vec4 first, glm::u8vec4 second);
// Tileable water: interfering ripples in shades between deep and light; it repeats seamlessly,
// so a scrolling texture offset never shows a seam.
Image make_water_image(int size, glm::u8vec4 deep, glm::u8vec4 light);

}  // namespace cy::render
