// In a window: the real clock, SDL events for input, F11 for fullscreen, F3 for the frame
// statistics, and the window's close button to quit.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "app/run_loops.hpp"
#include "app/screenshots.hpp"
#include "platform/core/log.hpp"
#include "platform/present/main_camera.hpp"
#include "platform/present/render_system.hpp"
#include "platform/render/render_error.hpp"

namespace cy {
namespace {

bool named(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

glm::ivec2 window_points(SDL_Window* window) {
  glm::ivec2 size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

void toggle_fullscreen(SDL_Window* window) {
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log::error(std::string("fullscreen switch failed: ") + SDL_GetError());
}

// Handles one event meant for the window itself; false when the player closed the game.
bool handle_window_event(const SDL_Event& e, SDL_Window* window, RenderSystem& renderer) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) toggle_fullscreen(window);
      if (e.key.keysym.sym == SDLK_F3) renderer.toggle_stats_overlay();
      break;
    case SDL_WINDOWEVENT:
      // Pointer positions come in window points, so screen queries use the size in points.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) main_camera::set_window_size(window_points(window));
      break;
  }
  return true;
}

}  // namespace

bool display_available() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

int run_windowed(World& world, const Options& opt) {
  std::unique_ptr<render::RenderContext> context;
  try {
    context = render::RenderContext::create_window({"Crane Yard", {opt.size.first, opt.size.second}, true});
  } catch (const render::RenderError& e) {
    log::error(std::string("no window, running headless: ") + e.what());
    return run_headless(world, opt);
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  log::info("window: " + context->description());
  SDL_Window* window = context->window();
  main_camera::set_window_size(window_points(window));

  auto renderer = std::make_unique<RenderSystem>(*context, world.scenes().asset_dir());
  world.add_system(*renderer);
  ScreenshotSchedule shots(opt.screenshots);

  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!world.quit_requested() && (!opt.until || world.time().time + 1e-9 < *opt.until)) {
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (!handle_window_event(e, window, *renderer)) world.request_quit(0);
    const Uint64 now = SDL_GetPerformanceCounter();
    world.frame(static_cast<float>(static_cast<double>(now - last) / frequency));
    last = now;
    if (shots.due(world.time().time)) shots.write_due(world.time().time, context->read_pixels());
    context->present();
  }
  world.remove_system(*renderer);
  renderer.reset();
  return world.exit_code();
}

}  // namespace cy
