#pragma once
// Textures made in code rather than loaded: a checkerboard and tileable water.
#include <glm/glm.hpp>

#include "platform/image/image.hpp"

namespace cy::render {

// A checkerboard of `cells` by `cells` squares over `size` by `size` pixels.
image::Image make_checker_image(int size, int cells, glm::u8vec4 first, glm::u8vec4 second);
// Tileable water: interfering ripples in shades between deep and light; it repeats seamlessly,
// so a scrolling texture offset never shows a seam.
image::Image make_water_image(int size, glm::u8vec4 deep, glm::u8vec4 light);

}  // namespace cy::render
