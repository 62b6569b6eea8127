#include "platform/render/renderer.hpp"

#include "platform/render/overlay_pass.hpp"
#include "platform/render/render_resources.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/render/world_pass.hpp"

namespace cy::render {

struct Renderer::Passes {
  RenderResources resources;
  WorldPass world;
  OverlayPass overlay;

  Passes(const std::string& header, int shadow_map_size, const Font& font)
      : world(header, shadow_map_size), overlay(header, font) {}
};

Renderer::Renderer(RenderContext& context, const RendererSettings& settings)
    : context_(context),
      font_(settings.font_path),
      anisotropy_(settings.anisotropy),
      passes_(std::make_unique<Passes>(context.shader_header(), settings.shadow_map_size, font_)) {}

Renderer::~Renderer() = default;

MeshId Renderer::add_mesh(const MeshData& mesh) { return passes_->resources.meshes.add(mesh); }
void Renderer::remove_mesh(MeshId mesh) { passes_->resources.meshes.remove(mesh); }

TextureId Renderer::add_texture(const image::Image& image, TextureOptions options) {
  options.anisotropy = anisotropy_;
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
  passes_->world.draw(frame, size, context_, passes_->resources, stats);
  passes_->overlay.draw(frame.overlay, size, passes_->resources, stats);
  return stats;
}

glm::vec2 Renderer::measure_text(std::string_view text, float size, float wrap_width) const {
  return cy::render::measure_text(font_, text, size, wrap_width);
}

}  // namespace cy::render
