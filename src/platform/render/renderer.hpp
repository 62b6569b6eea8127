#pragma once
// The renderer: resources uploaded once under handles, then a frame description in, pixels out.
// Every call, and its destruction, needs the context it was made with to be current; destroy the
// renderer before its context.
#include "platform/render/font_set.hpp"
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
  FontFiles fonts;
  // Anisotropic filtering of world textures (1: off). Software rasterisers take minutes a frame
  // with it: quality.hpp turns it on only for GPUs.
  float anisotropy = 1.0f;
  // The post pass (post_pass.hpp): edges smoothed by FXAA, ambient occlusion from the depth.
  bool fxaa = false;
  bool ambient_occlusion = false;
  // Foam where something stands in the water. It reads the scene's depth, so the scene is drawn
  // into a texture of its own and copied onto the screen, as for the post pass.
  bool water_foam = false;
  // Dynamic resolution (dynamic_resolution.hpp): the 3D scene drawn at a scale of the screen that
  // keeps frames within this budget. 0: always at the full resolution.
  float frame_budget_ms = 0.0f;
  // Shadow-map comparisons a pixel: 4 soften the edges over 3 x 3 texels, 1 over 2 x 2.
  int shadow_taps = 4;
  // Keeps a shadow map of the casters that stand still from frame to frame and draws only the
  // moving ones over a copy of it (shadow_cache.hpp): one more map and a copy a frame, against
  // drawing every caster again. Pays where casters cost the CPU: quality.hpp turns it on for
  // software rasterisers.
  bool keep_resting_shadows = false;
};

class Renderer {
 public:
  explicit Renderer(RenderContext& context, const RendererSettings& settings = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Applies a graphics quality while the game runs: the shadow map and the post pass and foam at
  // once, the filtering to textures added from now on. The fonts and the frame budget stay.
  void apply(const RendererSettings& settings);
  int shadow_map_size() const;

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

  // The share of the target's width and height the 3D scene is drawn at (0.25 .. 1), stretched
  // over the screen by the post pass; the overlay is always drawn at the full resolution.
  void set_render_scale(float scale);
  float render_scale() const { return render_scale_; }
  const RendererSettings& settings() const { return settings_; }

  const Font& font() const { return fonts_.face(FontFace::body); }
  const FontSet& fonts() const { return fonts_; }
  glm::vec2 measure_text(std::string_view text, float size, float wrap_width = 0.0f) const;

  image::Image read_pixels() const { return context_.read_pixels(); }
  RenderContext& context() { return context_; }

 private:
  RenderContext& context_;
  RendererSettings settings_;
  FontSet fonts_;
  float render_scale_ = 1.0f;
  struct Passes;
  std::unique_ptr<Passes> passes_;
};

}  // namespace cy::render
