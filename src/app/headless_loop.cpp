// Headless: every frame advances exactly 1/60 s, so the same inputs give the same run. With
// screenshots, an off-screen context draws just the frames that are wanted. With --realtime each
// frame waits for its moment on the wall clock, so that the network keeps up with the game.
#include <chrono>
#include <memory>
#include <thread>

#include "app/quality_choice.hpp"
#include "app/run_loops.hpp"
#include "app/screenshots.hpp"
#include "platform/core/log.hpp"
#include "platform/render/render_error.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_system.hpp"

namespace cy {
namespace {
constexpr double kDefaultHeadlessSeconds = 60;
constexpr float kHeadlessFrame = 1.0f / 60.0f;

class HeadlessLoop final : public FrameLoop {
 public:
  HeadlessLoop(World& world, const Options& opt)
      : world_(world), opt_(opt), shots_(opt.screenshots), until_(opt.until.value_or(kDefaultHeadlessSeconds)) {
    const glm::ivec2 size{opt.size.first, opt.size.second};
    main_camera::set_window_size(size);
    if (!shots_.empty()) {
      try {
        context_ = render::RenderContext::create_offscreen(size);
        renderer_ = std::make_unique<RenderSystem>(*context_, world.scenes().asset_dir(),
                                                   choose_quality(opt, *context_, false).renderer);
        renderer_->set_draw_every_frame(false);
        renderer_->set_overlay_shown(!opt.no_overlay);
      } catch (const render::RenderError& e) {
        log::error(std::string("no screenshots: off-screen drawing is unavailable: ") + e.what());
      }
    }
  }
  // The renderer's resources go before the context they live in.
  ~HeadlessLoop() override { renderer_.reset(); }

  bool step() override {
    if (!keeps_running(world_, until_)) return false;
    world_.frame(kHeadlessFrame);
    if (renderer_ && shots_.due(world_.time().real_time)) {
      renderer_->draw(world_);
      // A picture that was asked for and cannot be written fails the run.
      if (!shots_.write_due(world_.time().real_time, context_->read_pixels())) world_.request_quit(1);
    }
    if (opt_.realtime) std::this_thread::sleep_until(started_ + std::chrono::duration<double>(world_.time().real_time));
    return true;
  }
  RunEnd end() const override { return loop_end(world_); }

 private:
  World& world_;
  const Options& opt_;
  ScreenshotSchedule shots_;
  const double until_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::unique_ptr<render::RenderContext> context_;
  std::unique_ptr<RenderSystem> renderer_;
};

}  // namespace

std::unique_ptr<FrameLoop> make_headless_loop(World& world, const Options& opt) {
  return std::make_unique<HeadlessLoop>(world, opt);
}

}  // namespace cy
