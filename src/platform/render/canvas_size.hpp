#pragma once
// The pixels a page's canvas draws: its size on screen (CSS pixels) times the device pixel ratio,
// with the ratio capped at kMaxPixelRatio and the total at kMaxCanvasPixels. A phone's ratio of 3
// would draw nine pixels for each one on screen; past two the difference is hard to see and the
// frame time is not. Never below one pixel per CSS pixel, nor below 1x1.
#include <glm/glm.hpp>

namespace cy::render {

constexpr double kMaxPixelRatio = 2;
constexpr double kMaxCanvasPixels = 1920.0 * 1080.0;

glm::ivec2 canvas_pixels(glm::dvec2 css_size, double device_pixel_ratio);

}  // namespace cy::render
