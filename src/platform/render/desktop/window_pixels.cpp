/*
 * Asks SDL for the drawable's pixels, which can outnumber window units.
 */
#include "platform/render/window_pixels.hpp"

#include <SDL.h>

namespace cy::render {

glm::ivec2 window_pixels(SDL_Window* window) {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  return size;
}

}  // namespace cy::render
