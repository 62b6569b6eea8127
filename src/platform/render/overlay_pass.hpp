#pragma once
// The 2D layer: quads and text in list order over the finished world. Consecutive items with the
// same texture share one draw call; each face and text size has its own glyph atlas, baked on
// first use at the size drawn, so text stays sharp at any window scale. Rounded rectangles, rings
// and soft shadows are cut out by their distance from the outline in the fragment shader.
#include "platform/render/font_set.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/render_resources.hpp"
#include "platform/render/shader_program.hpp"

#include <map>
#include <memory>
#include <vector>

namespace cy::render {

class OverlayPass {
 public:
  // A part of a quad: its rectangle, texture part and share of the quad's own 0..1 square.
  struct Part {
    Rect rect;
    Rect uv{0, 0, 1, 1};
    Rect local{0, 0, 1, 1};
  };

  OverlayPass(const std::string& shader_header, const FontSet& fonts);

  void draw(const Overlay& overlay, glm::ivec2 size, const RenderResources& resources, FrameStats& stats);

 private:
  struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec2 local;   // 0..1 across the quad, for radial fills
    glm::vec4 radial;  // on, amount, start angle, sweep sign
    glm::vec4 box;     // offset from the shape's centre, its half size (pixels)
    glm::vec4 shape;   // corner radius, edge width, ring width, on
  };
  struct Atlas {
    GlyphAtlas glyphs;
    std::unique_ptr<GpuTexture> texture;
  };

  void add_quad(const OverlayQuad& quad, const RenderResources& resources, FrameStats& stats);
  void add_text(const OverlayText& text, FrameStats& stats);
  void push(const Part& part, glm::vec4 colour, glm::vec4 radial, const Rect& outline = {}, const Shape& shape = {});
  void use_texture(const GpuTexture* texture, FrameStats& stats);
  void flush(FrameStats& stats);
  Atlas& atlas(FontFace face, int pixel_size);

  ShaderProgram program_;
  const FontSet& fonts_;
  GlVertexArray vertex_array_;
  GlBuffer vertex_buffer_;
  std::map<std::pair<FontFace, int>, Atlas> atlases_;
  std::vector<OverlayVertex> vertices_;
  const GpuTexture* texture_ = nullptr;
};

}  // namespace cy::render
