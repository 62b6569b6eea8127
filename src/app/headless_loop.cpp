// Headless: every frame advances exactly 1/60 s, so the same inputs give the same run. With
// screenshots, an off-screen context draws just the frames that are wanted. With --realtime each
// frame waits for its moment on the wall clock, so that the network keeps up with the game.
#include <chrono>
#include <memory>
#include <thread>

#include "app/run_loops.hpp"
#include "app/screenshots.hpp"
#include "platform/core/log.hpp"
#include "platform/present/main_camera.hpp"
#include "platform/present/render_system.hpp"
#include "platform/render/render_error.hpp"

namespace cy {
namespace {
constexpr double kDefaultHeadlessSeconds = 60;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
}  // namespace

RunEnd run_headless(World& world, const Options& opt) {
  const glm::ivec2 size{opt.size.first, opt.size.second};
  main_camera::set_window_size(size);

  ScreenshotSchedule shots(opt.screenshots);
  std::unique_ptr<render::RenderContext> context;
  std::unique_ptr<RenderSystem> renderer;
  if (!shots.empty()) {
    try {
      context = render::RenderContext::create_offscreen(size);
      renderer = std::make_unique<RenderSystem>(*context, world.scenes().asset_dir());
      renderer->set_draw_every_frame(false);
    } catch (const render::RenderError& e) {
      log::error(std::string("no screenshots: off-screen drawing is unavailable: ") + e.what());
    }
  }

  const auto started = std::chrono::steady_clock::now();
  const double until = opt.until.value_or(kDefaultHeadlessSeconds);
  while (keeps_running(world, until)) {
    world.frame(kHeadlessFrame);
    if (renderer && shots.due(world.time().time)) {
      renderer->draw(world);
      // A picture that was asked for and cannot be written fails the run.
      if (!shots.write_due(world.time().time, context->read_pixels())) world.request_quit(1);
    }
    if (opt.realtime) std::this_thread::sleep_until(started + std::chrono::duration<double>(world.time().real_time));
  }
  // The renderer's resources go before the context they live in.
  renderer.reset();
  return loop_end(world);
}

}  // namespace cy
