/*
 * Picks a canvas's pixel size by lowering the device pixel ratio towards the caps, but not below
 * 1.
 */
#include "platform/render/canvas_size.hpp"

#include <algorithm>
#include <cmath>

namespace cy::render {

glm::ivec2 canvas_pixels(glm::dvec2 css_size, double device_pixel_ratio) {
  const glm::dvec2 css = glm::max(css_size, glm::dvec2(1));
  double ratio = std::isfinite(device_pixel_ratio) ? std::min(device_pixel_ratio, kMaxPixelRatio) : 1;
  // 1280 x 720 at ratio 2: sqrt(2073600 / 921600) = 1.5, which gives 1920 x 1080.
  ratio = std::min(ratio, std::sqrt(kMaxCanvasPixels / (css.x * css.y)));
  // Applied last, so a 2560 x 1440 page keeps ratio 1 and exceeds the pixel cap.
  ratio = std::max(ratio, 1.0);
  return glm::ivec2(glm::round(css * ratio));
}

}  // namespace cy::render
