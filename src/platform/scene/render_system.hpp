#pragma once
// The 3D presentation as a frame-loop system: at the end of every frame it describes the scene
// (SceneFrameBuilder) and draws it with the renderer into the context's target. The caller shows
// the frame (RenderContext::present) or reads its pixels.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/world.hpp"
#include "platform/render/dynamic_resolution.hpp"
#include "platform/render/quality.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/frame_builder.hpp"
#include "platform/scene/frame_stats_overlay.hpp"
#include "platform/ui/skin.hpp"

namespace cy {

class RenderSystem : public System {
 public:
  // The overlay is drawn in the asset folder's skin (ui/skin.json), with its fonts; a skin or a
  // font that cannot be used is said in the log and drawn plain.
  RenderSystem(render::RenderContext& context, std::string asset_dir, const render::RendererSettings& settings = {});

  // Draws at the end of every frame unless switched off (headless screenshots draw only when due).
  void set_draw_every_frame(bool on) { draw_every_frame_ = on; }
  void end_frame(World& world) override;
  // Describes and draws the world's current state now, first applying a graphics quality the
  // player picked since the last frame (render::request_quality).
  const render::FrameStats& draw(World& world);

  void toggle_stats_overlay() { show_stats_ = !show_stats_; }
  // Off: the world alone, without the scene's widgets (pictures of a level).
  void set_overlay_shown(bool on) { show_overlay_ = on; }
  // Text shown across the top of the window over everything else until it is set to "" (what the
  // designer's tools report: a scene that did not reload, the pose viewer's readout).
  void set_notice(std::string text, glm::vec4 background = {0.45f, 0.05f, 0.05f, 0.85f}) {
    notice_ = std::move(text);
    notice_background_ = background;
  }
  // Drawn over the scene every frame until replaced (the pose viewer's outlines).
  void set_extra_overlay(render::Overlay items) { extra_overlay_ = std::move(items); }
  bool stats_overlay() const { return show_stats_; }
  const render::FrameStats& last_stats() const { return stats_; }
  const render::FrameDescription& last_frame() const { return frame_; }

  render::Renderer& renderer() { return renderer_; }
  render::RenderContext& context() { return context_; }
  const SceneFrameBuilder& builder() const { return builder_; }

 private:
  void apply_quality(render::Quality quality);
  render::RenderContext& context_;
  ui::LoadedSkin skin_;
  render::Renderer renderer_;
  SceneFrameBuilder builder_;
  render::FrameDescription frame_;
  render::FrameStats stats_;
  FrameTimes times_;
  std::optional<render::DynamicResolution> dynamic_resolution_;  // with a frame budget
  std::string last_error_;
  bool draw_every_frame_ = true;
  bool show_stats_ = false;
  bool show_overlay_ = true;
  render::Overlay extra_overlay_;
  std::string notice_;
  glm::vec4 notice_background_{0};
};

}  // namespace cy
