#pragma once
// The renderer: resources uploaded once under handles, then a frame description in, pixels out.
// Every call, and its destruction, needs the context it was made with to be current; destroy the
// renderer before its context.
#include "platform/render/font.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/gpu_texture.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/render/render_context.hpp"

#include <memory>
#include <string>

namespace cy::render {

struct RendererSettings {
  int shadow_map_size = 2048;
  std::string font_path = default_font_path;
  // Anisotropic filtering of world textures (1: off). Software rasterisers take minutes a frame
  // with it: quality.hpp turns it on only for GPUs.
  float anisotropy = 1.0f;
};

class Renderer {
 public:
  explicit Renderer(RenderContext& context, const RendererSettings& settings = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  MeshId add_mesh(const MeshData& mesh);
  void remove_mesh(MeshId mesh);

  TextureId add_texture(const image::Image& image, TextureOptions options = {});
  void update_texture(TextureId texture, const image::Image& image);
  void remove_texture(TextureId texture);

  MaterialId add_material(const Material& material);
  // The shared material itself: change its colour, texture or "_MainTex" offset at any time.
  Material& material(MaterialId material);

  // Draws the frame into the context's target (nothing while it has no pixels, as when a window
  // is minimised). Unknown handles and impossible cameras throw RenderError.
  FrameStats render(const FrameDescription& frame);

  const Font& font() const { return font_; }
  glm::vec2 measure_text(std::string_view text, float size, float wrap_width = 0.0f) const;

  image::Image read_pixels() const { return context_.read_pixels(); }
  RenderContext& context() { return context_; }

 private:
  RenderContext& context_;
  Font font_;
  float anisotropy_;
  struct Passes;
  std::unique_ptr<Passes> passes_;
};

}  // namespace cy::render
