// In a window: the real clock, SDL events for input, F11 for fullscreen, F3 for the frame
// statistics, F2 for the pose viewer, live reload with --watch-assets, and the window's close
// button to quit.
#include <SDL.h>

#include <memory>
#include <string>

#include "app/quality_choice.hpp"
#include "app/run_loops.hpp"
#include "app/screenshots.hpp"
#include "platform/core/log.hpp"
#include "platform/image/image_codec.hpp"
#include "platform/input/axes.hpp"
#include "platform/render/render_error.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/pose_viewer.hpp"
#include "platform/scene/render_system.hpp"
#include "platform/scene/scene_reload.hpp"
#include "platform/system/device.hpp"

namespace cy {
namespace {

constexpr float kDeterministicFrame = 1.0f / 60.0f;

glm::ivec2 window_points(SDL_Window* window) {
  glm::ivec2 size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

// Puts the window in the state the game asks for (the settings screen, F11); a switch that fails
// is said once and the wish is given up, so it is not tried every frame.
void follow_fullscreen(SDL_Window* window) {
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full == device::fullscreen()) return;
  if (SDL_SetWindowFullscreen(window, device::fullscreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::error(std::string("fullscreen switch failed: ") + SDL_GetError());
    device::set_fullscreen(full);
  }
}

// Keeps the screen queries and the input system on the window's current size, checked every
// frame: a page's canvas and a window moved to a screen of another pixel density change their
// pixels without SDL reporting a new size.
class WindowSize {
 public:
  void follow(render::RenderContext& context, InputSystem& input) {
    const glm::ivec2 pixels = context.size(), points = window_points(context.window());
    if (pixels == pixels_ && points == points_) return;
    pixels_ = pixels;
    points_ = points;
    main_camera::set_window_size(pixels);
    input.set_window_size(pixels, points);
    log::info("window: " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + " pixels, " +
              std::to_string(points.x) + "x" + std::to_string(points.y) + " points");
  }

 private:
  glm::ivec2 pixels_{0}, points_{0};
};

// Handles what the window itself does with an event; false when the player closed the game.
bool handle_window_event(const SDL_Event& e, RenderSystem& renderer) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) device::set_fullscreen(!device::fullscreen());
      if (e.key.keysym.sym == SDLK_F3) renderer.toggle_stats_overlay();
      break;
    case SDL_MOUSEWHEEL:
      axes::set(axes::kScrollWheel, static_cast<float>(e.wheel.y));
      break;
  }
  return true;
}

class WindowLoop final : public FrameLoop {
 public:
  WindowLoop(World& world, const Options& opt, InputSystem& input, std::unique_ptr<render::RenderContext> context)
      : world_(world), opt_(opt), input_(input), context_(std::move(context)), shots_(opt.screenshots) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    log::info("window: " + context_->description());
    log::info(std::string("input: ") + (device::touch_screen() ? "touch screen" : "mouse and keyboard"));
    size_.follow(*context_, input_);
    renderer_ = std::make_unique<RenderSystem>(*context_, world.scenes().asset_dir(),
                                               choose_quality(opt, *context_, true).renderer);
    renderer_->set_overlay_shown(!opt.no_overlay);
    world_.add_system(*renderer_);
    if (opt.watch_assets) {
      reload_ = std::make_unique<SceneReload>([this](const std::string& text) { show(reload_text_, text); });
      world_.add_system(*reload_);
    }
    poses_ = std::make_unique<PoseViewer>(PoseViewer::Outputs{
        [this](const std::string& text) { show(pose_text_, text); },
        [this](render::Overlay items) { renderer_->set_extra_overlay(std::move(items)); },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }, [this] { return context_->size(); },
        [this](const std::string& file) { pose_shot_ = file; }});
    world_.add_system(*poses_);
    last_ = SDL_GetPerformanceCounter();
  }
  ~WindowLoop() override {
    world_.remove_system(*poses_);
    if (reload_) world_.remove_system(*reload_);
    world_.remove_system(*renderer_);
    renderer_.reset();
  }

  bool step() override {
    if (closed_ || !keeps_running(world_, opt_.until)) return false;
    axes::set(axes::kScrollWheel, 0);
    for (SDL_Event e; SDL_PollEvent(&e);) {
      input_.handle_event(e);
      if (!handle_window_event(e, *renderer_)) closed_ = true;
    }
    if (closed_) return false;
    follow_fullscreen(context_->window());
    size_.follow(*context_, input_);
    const Uint64 now = SDL_GetPerformanceCounter();
    // Autoplay replays recordings, which need the deterministic clock; vsync paces it.
    world_.frame(opt_.autoplay ? kDeterministicFrame
                               : static_cast<float>(static_cast<double>(now - last_) / frequency_));
    last_ = now;
    if (shots_.due(world_.time().real_time) && !shots_.write_due(world_.time().real_time, context_->read_pixels()))
      world_.request_quit(1);
    if (!pose_shot_.empty()) write_pose_shot();
    context_->present();
    return true;
  }
  RunEnd end() const override { return closed_ ? RunEnd{0, "window closed"} : loop_end(world_); }

 private:
  void write_pose_shot() {
    try {
      image::write_png(pose_shot_, context_->read_pixels());
      log::info("pose viewer: saved " + pose_shot_);
    } catch (const image::ImageError& e) {
      log::error(std::string("pose viewer: picture not written: ") + e.what());
    }
    pose_shot_.clear();
  }

  // One notice panel for both tools: a reload's problems above the pose viewer's readout.
  void show(std::string& slot, const std::string& text) {
    slot = text;
    const std::string both = reload_text_ + (!reload_text_.empty() && !pose_text_.empty() ? "\n" : "") + pose_text_;
    renderer_->set_notice(
        both, reload_text_.empty() ? glm::vec4(0.05f, 0.1f, 0.2f, 0.8f) : glm::vec4(0.45f, 0.05f, 0.05f, 0.85f));
  }

  World& world_;
  const Options& opt_;
  InputSystem& input_;
  std::unique_ptr<render::RenderContext> context_;
  std::unique_ptr<RenderSystem> renderer_;
  std::unique_ptr<SceneReload> reload_;  // --watch-assets
  std::unique_ptr<PoseViewer> poses_;    // F2
  std::string reload_text_, pose_text_;  // what each shows on the notice panel
  std::string pose_shot_;                // the pose viewer's picture to write after this frame
  ScreenshotSchedule shots_;
  WindowSize size_;
  const double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last_ = 0;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<FrameLoop> make_window_loop(World& world, const Options& opt, InputSystem& input) {
  std::unique_ptr<render::RenderContext> context;
  try {
    context = render::RenderContext::create_window({"Crane Yard", {opt.size.first, opt.size.second}, true});
  } catch (const render::RenderError& e) {
    log::error(std::string("no window, running headless: ") + e.what());
    return make_headless_loop(world, opt);
  }
  return std::make_unique<WindowLoop>(world, opt, input, std::move(context));
}

}  // namespace cy
