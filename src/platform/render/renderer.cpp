/*
 * Turns a frame description into pixels by running the world, post and overlay passes in that
 * order over one set of resources. With effects, foam or a lowered scale the world is drawn into
 * SceneTarget and the post pass carries it to the context's target; otherwise the world is drawn
 * there directly. The overlay comes last because it lies on top of the finished scene. One
 * FrameStats is handed through the passes and returned.
 */
#include "platform/render/renderer.hpp"

#include "platform/render/overlay_pass.hpp"
#include "platform/render/post_pass.hpp"
#include "platform/render/render_resources.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/render/world_pass.hpp"

#include <algorithm>

namespace cy::render {

struct Renderer::Passes {
  RenderResources resources;
  WorldPass world;
  PostPass post;
  SceneTarget scene;
  OverlayPass overlay;

  Passes(const std::string& header, const RendererSettings& settings, const FontSet& fonts)
      : world(header, settings.shadow_map_size, settings.shadow_taps), post(header), overlay(header, fonts) {
    world.set_keep_resting_shadows(settings.keep_resting_shadows);
  }
};

// Members are initialised in the order the class declares them: fonts_ stands before passes_, so
// the font set is complete when Passes receives it.
Renderer::Renderer(RenderContext& context, const RendererSettings& settings)
    : context_(context),
      settings_(settings),
      fonts_(settings.fonts),
      passes_(std::make_unique<Passes>(context.shader_header(), settings, fonts_)) {}

Renderer::~Renderer() = default;

void Renderer::apply(const RendererSettings& settings) {
  const RendererSettings kept = settings_;
  settings_ = settings;
  settings_.fonts = kept.fonts;  // the fonts are loaded once
  settings_.frame_budget_ms = kept.frame_budget_ms;
  // The world pass was given these three values at construction, so changes must be passed on. The
  // effect and foam switches need no call, as render reads them from settings_ every frame.
  passes_->world.set_shadow_map_size(settings.shadow_map_size);
  passes_->world.set_shadow_taps(settings.shadow_taps);
  passes_->world.set_keep_resting_shadows(settings.keep_resting_shadows);
}

int Renderer::shadow_map_size() const { return passes_->world.shadow_map_size(); }

MeshId Renderer::add_mesh(const MeshData& mesh) { return passes_->resources.meshes.add(mesh); }
void Renderer::remove_mesh(MeshId mesh) { passes_->resources.meshes.remove(mesh); }

TextureId Renderer::add_texture(const image::Image& image, TextureOptions options) {
  // Replaces whatever the caller put in the options, so the quality setting alone decides.
  options.anisotropy = settings_.anisotropy;
  return passes_->resources.textures.add(image, options);
}
void Renderer::update_texture(TextureId texture, const image::Image& image) {
  passes_->resources.textures.get(texture).update(image);
}
void Renderer::remove_texture(TextureId texture) { passes_->resources.textures.remove(texture); }

MaterialId Renderer::add_material(const Material& material) { return passes_->resources.materials.add(material); }
Material& Renderer::material(MaterialId material) { return passes_->resources.materials.get(material); }

FrameStats Renderer::render(const FrameDescription& frame) {
  FrameStats stats;
  const glm::ivec2 size = context_.size();
  if (size.x <= 0 || size.y <= 0) return stats;  // a minimised window has nothing to draw into
  const PostEffects effects{settings_.fxaa, settings_.ambient_occlusion};
  const bool own_target = effects.fxaa || effects.ambient_occlusion || settings_.water_foam || render_scale_ < 1.0f;
  if (own_target) {
    // 1280 x 720 at scale 0.5 gives 640 x 360. A side of 1 pixel at 0.25 would round to 0, which
    // SceneTarget::resize rejects, hence the lower bound.
    const glm::ivec2 scene_size = glm::max(glm::ivec2(glm::round(glm::vec2(size) * render_scale_)), glm::ivec2(1));
    passes_->scene.resize(scene_size);
    passes_->world.draw(frame, scene_size, context_, &passes_->scene, passes_->resources, stats);
    passes_->post.draw(passes_->scene, frame.camera, effects, size, context_, stats);
  } else {
    passes_->world.draw(frame, size, context_, nullptr, passes_->resources, stats);
  }
  passes_->overlay.draw(frame.overlay, size, passes_->resources, stats);
  return stats;
}

// 0.1 becomes 0.25 and 1.5 becomes 1; at exactly 1 the scale no longer forces render to use the
// separate scene target.
void Renderer::set_render_scale(float scale) { render_scale_ = std::clamp(scale, 0.25f, 1.0f); }

glm::vec2 Renderer::measure_text(std::string_view text, float size, float wrap_width) const {
  return cy::render::measure_text(font(), text, size, wrap_width);
}

}  // namespace cy::render
