#include "platform/render/image.hpp"

#include "platform/render/render_error.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>

// The decoders and the PNG writer stay private to this file, so no other part of the engine can
// collide with their symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace cy::render {

Image::Image(int width_, int height_, glm::u8vec4 fill) : width(width_), height(height_) {
  if (width <= 0 || height <= 0)
    throw RenderError("image of " + std::to_string(width) + " by " + std::to_string(height) +
                      " pixels: sides must be positive");
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) set_pixel(x, y, fill);
}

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

namespace {

Image from_stb(stbi_uc* pixels, int width, int height, const std::string& source_name) {
  if (pixels == nullptr) throw RenderError(source_name + ": cannot decode the picture (" + stbi_failure_reason() + ")");
  const std::unique_ptr<stbi_uc, void (*)(void*)> owner(pixels, stbi_image_free);
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  return image;
}

}  // namespace

Image load_image(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  return from_stb(pixels, width, height, path);
}

Image decode_image(std::span<const std::uint8_t> bytes, const std::string& source_name) {
  if (bytes.empty()) throw RenderError(source_name + ": the picture is empty");
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  return from_stb(pixels, width, height, source_name);
}

void write_png(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) throw RenderError(path + ": cannot write an empty picture");
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0)
    throw RenderError(path + ": cannot write the PNG file");
}

Image make_checker_image(int size, int cells, glm::u8vec4 first, glm::u8vec4 second) {
  if (cells <= 0 || size < cells) throw RenderError("checker image: needs at least one pixel per cell");
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.set_pixel(x, y, ((x * cells / size + y * cells / size) % 2) ? second : first);
  return image;
}

Image make_water_image(int size, glm::u8vec4 deep, glm::u8vec4 light) {
  Image image(size, size);
  const float tau = glm::two_pi<float>();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Whole wave counts across the tile keep it seamless.
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      const float wave = std::sin(tau * (2 * u + 1 * v)) + 0.6f * std::sin(tau * (3 * v - 1 * u) + 1.3f) +
                         0.35f * std::sin(tau * (5 * u + 4 * v) + 0.4f);
      const float crest = std::pow(glm::clamp((wave + 1.95f) / 3.9f, 0.0f, 1.0f), 2.2f);
      image.set_pixel(x, y, glm::u8vec4(glm::mix(glm::vec4(deep), glm::vec4(light), crest) + 0.5f));
    }
  }
  return image;
}

}  // namespace cy::render
