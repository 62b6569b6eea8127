#pragma once
// The pixels a window's frames are drawn in. The desktop asks SDL; a page sizes its canvas here
// first (canvas_size.hpp), so the drawing follows resizes, orientation changes and zoom.
#include <glm/glm.hpp>

struct SDL_Window;

namespace cy::render {
glm::ivec2 window_pixels(SDL_Window* window);
}
