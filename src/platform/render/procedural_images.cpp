/*
 * Fills square images pixel by pixel from a formula, one for a two-colour checkerboard and one for
 * water made of three summed sine waves.
 */
#include "platform/render/procedural_images.hpp"

#include "platform/render/render_error.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace cy::render {

image::Image make_checker_image(int size, int cells, glm::u8vec4 first, glm::u8vec4 second) {
  if (cells <= 0 || size < cells) throw RenderError("checker image: needs at least one pixel per cell");
  image::Image image(size, size);
  // Integer division gives the cell: with size 8 and 2 cells, x of 0 to 3 is cell 0 and 4 to 7 is
  // cell 1.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.set_pixel(x, y, ((x * cells / size + y * cells / size) % 2) ? second : first);
  return image;
}

image::Image make_water_image(int size, glm::u8vec4 deep, glm::u8vec4 light) {
  image::Image image(size, size);
  const float tau = glm::two_pi<float>();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Whole wave counts across the tile keep it seamless.
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      const float wave = std::sin(tau * (2 * u + 1 * v)) + 0.6f * std::sin(tau * (3 * v - 1 * u) + 1.3f) +
                         0.35f * std::sin(tau * (5 * u + 4 * v) + 0.4f);
      // The amplitudes add up to 1.95, so this maps the sum to 0..1. The clamp keeps rounding from
      // giving pow a negative base.
      const float crest = std::pow(glm::clamp((wave + 1.95f) / 3.9f, 0.0f, 1.0f), 2.2f);
      // Adding 0.5 rounds to nearest, as the conversion truncates.
      image.set_pixel(x, y, glm::u8vec4(glm::mix(glm::vec4(deep), glm::vec4(light), crest) + 0.5f));
    }
  }
  return image;
}

}  // namespace cy::render
