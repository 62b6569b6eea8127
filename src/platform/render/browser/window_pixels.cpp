#include "platform/render/window_pixels.hpp"

#include <emscripten/html5.h>

#include "platform/render/canvas_size.hpp"

namespace cy::render {

// SDL sets the canvas to its full device pixel ratio on every resize; the capped size wins here,
// before the frame is drawn.
glm::ivec2 window_pixels(SDL_Window*) {
  constexpr const char* kCanvas = "#canvas";
  glm::dvec2 css{0};
  emscripten_get_element_css_size(kCanvas, &css.x, &css.y);
  const glm::ivec2 want = canvas_pixels(css, emscripten_get_device_pixel_ratio());
  glm::ivec2 now{0};
  emscripten_get_canvas_element_size(kCanvas, &now.x, &now.y);
  if (now != want) emscripten_set_canvas_element_size(kCanvas, want.x, want.y);
  return want;
}

}  // namespace cy::render
