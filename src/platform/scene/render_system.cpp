/*
 * Draws the world in one pass through draw(), which end_frame calls unless per-frame drawing is
 * off. A pass applies a requested quality, uploads downloaded pictures, builds the frame
 * description, appends overlays and renders the result. Description, statistics and timings stay
 * in members between passes, so the statistics panel and the resolution scaling carry over from
 * one frame to the next.
 */
#include "platform/scene/render_system.hpp"

#include <chrono>

#include "platform/core/log.hpp"
#include "platform/render/render_error.hpp"
#include "platform/scene/effects.hpp"
#include "platform/services/ads_runtime_textures.hpp"

namespace cy {
namespace {

// A skin with a problem leaves the caller's own font settings in place.
render::RendererSettings with_fonts(render::RendererSettings settings, const ui::LoadedSkin& skin) {
  if (skin.problem.empty()) settings.fonts = skin.skin.fonts;
  return settings;
}

}  // namespace

// Members initialise in the order the class declares them: skin_ must come before renderer_, whose
// settings take fonts from it, and asset_dir is moved only in the last initialiser, after
// load_skin has used it.
RenderSystem::RenderSystem(render::RenderContext& context, std::string asset_dir,
                           const render::RendererSettings& settings)
    : context_(context),
      skin_(ui::load_skin(asset_dir)),
      renderer_(context, with_fonts(settings, skin_)),
      builder_(renderer_, std::move(asset_dir)) {
  if (settings.frame_budget_ms > 0) dynamic_resolution_.emplace(settings.frame_budget_ms);
  if (!skin_.problem.empty()) log::error(skin_.problem);
  for (const std::string& problem : renderer_.fonts().problems()) log::warning("fonts: " + problem);
  builder_.set_look({&skin_.skin, renderer_.fonts().has_icons()});
}

void RenderSystem::end_frame(World& world) {
  if (draw_every_frame_) draw(world);
}

void RenderSystem::apply_quality(render::Quality quality) {
  const render::QualitySettings settings = render::quality_settings(quality, render::is_software_rasteriser(context_));
  renderer_.apply(settings.renderer);
  effects::set_density(settings.particle_density);
  log::info(std::string("graphics quality: ") + render::quality_name(quality));
}

const render::FrameStats& RenderSystem::draw(World& world) {
  const auto start = std::chrono::steady_clock::now();
  const glm::ivec2 pixels = context_.size();
  context_.make_current();
  if (const std::optional<render::Quality> quality = render::take_quality_request()) apply_quality(*quality);
  ads::downloaded_pictures().upload(renderer_);
  builder_.build(world, pixels, frame_);
  if (!show_overlay_) frame_.overlay.clear();
  // The panel shows the previous frame's figures: this frame's are known only once it is drawn.
  if (show_stats_) append_frame_stats(stats_, times_, pixels, frame_.overlay);
  // Appended after the clearing above, so these items show even with the scene's overlay off; the
  // notice follows and lies over them.
  frame_.overlay.insert(frame_.overlay.end(), extra_overlay_.begin(), extra_overlay_.end());
  if (!notice_.empty()) append_notice(notice_, notice_background_, pixels, frame_.overlay);
  context_.make_current();
  try {
    // If this throws, stats_ keeps the figures of the last frame that was drawn, and draw returns
    // those.
    stats_ = renderer_.render(frame_);
    last_error_.clear();
  } catch (const render::RenderError& e) {
    // Said once, not every frame, while the same problem lasts (a camera set to an impossible view).
    if (last_error_ != e.what()) log::error(std::string("frame not drawn: ") + e.what());
    last_error_ = e.what();
  }
  times_.frame_ms = world.time().unscaled_delta * 1000.0f;
  // Set after rendering, so the new scale first counts in the next frame.
  if (dynamic_resolution_) renderer_.set_render_scale(dynamic_resolution_->update(times_.frame_ms));
  times_.draw_ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
  return stats_;
}

}  // namespace cy
