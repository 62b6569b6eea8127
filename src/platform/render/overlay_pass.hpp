#pragma once
// The 2D layer: quads and text in list order over the finished world. Consecutive items with the
// same texture share one draw call; each text size has its own glyph atlas, baked on first use.
#include "platform/render/font.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/render_resources.hpp"
#include "platform/render/shader_program.hpp"

#include <map>
#include <memory>
#include <vector>

namespace cy::render {

class OverlayPass {
 public:
  OverlayPass(const std::string& shader_header, const Font& font);

  void draw(const Overlay& overlay, glm::ivec2 size, const RenderResources& resources, FrameStats& stats);

 private:
  struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec2 local;   // 0..1 across the quad, for radial fills
    glm::vec4 radial;  // on, amount, start angle, sweep sign
  };
  struct Atlas {
    GlyphAtlas glyphs;
    std::unique_ptr<GpuTexture> texture;
  };

  void add_quad(const OverlayQuad& quad, const RenderResources& resources, FrameStats& stats);
  void add_text(const OverlayText& text, FrameStats& stats);
  void push(const Rect& rect, const Rect& uv, const Rect& local, glm::vec4 colour, glm::vec4 radial);
  void use_texture(const GpuTexture* texture, FrameStats& stats);
  void flush(FrameStats& stats);
  Atlas& atlas(int pixel_size);

  ShaderProgram program_;
  const Font& font_;
  GlVertexArray vertex_array_;
  GlBuffer vertex_buffer_;
  std::map<int, Atlas> atlases_;
  std::vector<OverlayVertex> vertices_;
  const GpuTexture* texture_ = nullptr;
};

}  // namespace cy::render
