/*
 * Draws the 2D overlay as batches of textured triangles in list order. Each item becomes six
 * vertices per quad or glyph, collected in vertices_ until the texture changes or the list ends,
 * when flush uploads and draws them. Consecutive items with the same texture thus share one draw
 * call, and later items still land on top. Glyph atlases are baked on first use and kept for each
 * pair of face and pixel size.
 */
#include "platform/render/overlay_pass.hpp"

#include "platform/render/shader_sources.hpp"
#include "platform/render/text_layout.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstdint>

namespace cy::render {
namespace {

const void* byte_offset_pointer(std::size_t offset) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The part of a quad a straight fill leaves visible.
OverlayPass::Part straight_fill(const OverlayQuad& quad, float amount) {
  // A right-hand fill of 0.25 on a quad at x = 100, 200 wide, leaves a part 50 wide at x = 250.
  // The texture area shrinks by the same share, so the picture is cut off rather than squeezed.
  OverlayPass::Part part{quad.rect, quad.uv};
  const float rest = 1.0f - amount;
  if (quad.fill.method == FillMethod::horizontal) {
    part.rect.width *= amount;
    part.uv.width *= amount;
    part.local.width = amount;
    if (quad.fill.origin == FillOrigin::right) {
      part.rect.x += quad.rect.width * rest;
      part.uv.x += quad.uv.width * rest;
      part.local.x = rest;
    }
  } else if (quad.fill.method == FillMethod::vertical) {
    part.rect.height *= amount;
    part.uv.height *= amount;
    part.local.height = amount;
    if (quad.fill.origin == FillOrigin::top) {
      part.rect.y += quad.rect.height * rest;
      part.uv.y += quad.uv.height * rest;
      part.local.y = rest;
    }
  }
  return part;
}

// Radial fills sweep from the side of the centre named by the origin.
float radial_start_angle(FillOrigin origin) {
  // Angles are in radians and grow anticlockwise from the right, with y up.
  switch (origin) {
    case FillOrigin::right:
      return 0.0f;
    case FillOrigin::top:
      return glm::half_pi<float>();
    case FillOrigin::left:
      return glm::pi<float>();
    case FillOrigin::bottom:
      break;
  }
  return -glm::half_pi<float>();
}

}  // namespace

OverlayPass::OverlayPass(const std::string& shader_header, const FontSet& fonts)
    : program_("overlay", shader_header, shaders::overlay_vertex, shaders::overlay_fragment),
      fonts_(fonts),
      vertex_array_(gl_create(glGenVertexArrays)),
      vertex_buffer_(gl_create(glGenBuffers)) {
  glBindVertexArray(vertex_array_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.id());
  const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
  // Each pointer call records the buffer bound above. The locations and component counts must
  // agree with the vertex shader's inputs and OverlayVertex.
  auto attribute = [&](GLuint location, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, byte_offset_pointer(offset));
  };
  attribute(0, 2, offsetof(OverlayVertex, position));
  attribute(1, 2, offsetof(OverlayVertex, uv));
  attribute(2, 4, offsetof(OverlayVertex, colour));
  attribute(3, 2, offsetof(OverlayVertex, local));
  attribute(4, 4, offsetof(OverlayVertex, radial));
  attribute(5, 4, offsetof(OverlayVertex, box));
  attribute(6, 4, offsetof(OverlayVertex, shape));
  glBindVertexArray(0);
  program_.use();
  // The program must be in use when the uniform is set. Unit 0 is the one flush binds to.
  set_uniform(program_.uniform("u_texture"), 0);
}

void OverlayPass::draw(const Overlay& overlay, glm::ivec2 size, const RenderResources& resources, FrameStats& stats) {
  // An empty overlay leaves the GL state untouched.
  if (overlay.empty()) return;
  // Order alone decides what covers what, so depth must not reject later items.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  set_uniform(program_.uniform("u_screen_size"), glm::vec2(size));
  glBindVertexArray(vertex_array_.id());
  for (const OverlayItem& item : overlay) {
    if (const auto* quad = std::get_if<OverlayQuad>(&item)) add_quad(*quad, resources, stats);
    else add_text(std::get<OverlayText>(item), stats);
  }
  // The last batch has no texture change after it to trigger its draw.
  flush(stats);
  // The pointer is borrowed from the resources or an atlas and is not carried into the next draw.
  texture_ = nullptr;
  // Only blending is switched back; depth testing and culling stay off for whatever draws next.
  glDisable(GL_BLEND);
}

void OverlayPass::add_quad(const OverlayQuad& quad, const RenderResources& resources, FrameStats& stats) {
  const float amount = quad.fill.method == FillMethod::none ? 1.0f : glm::clamp(quad.fill.amount, 0.0f, 1.0f);
  // The size test also protects the divisions by width and height below.
  if (amount <= 0.0f || quad.rect.width <= 0.0f || quad.rect.height <= 0.0f) return;
  use_texture(&resources.texture_or_white(quad.texture), stats);
  if (quad.shape.blur > 0.0f) {
    // A shadow: the whole quad, grown to hold the fading edge.
    const float margin = quad.shape.blur * 0.5f + 1.0f;
    // A blur of 8 gives a margin of 5 pixels on each side.
    const Rect r = grown(quad.rect, margin);
    // The texture area grows in proportion, so the picture keeps its place: 100 pixels showing u 0
    // to 1 with a margin of 5 now span -0.05 to 1.05. The original rectangle is still passed as
    // the outline.
    const float u = quad.uv.width / quad.rect.width * margin, v = quad.uv.height / quad.rect.height * margin;
    push(Part{r, {quad.uv.x - u, quad.uv.y - v, quad.uv.width + 2 * u, quad.uv.height + 2 * v}}, quad.colour,
         glm::vec4(0.0f), quad.rect, quad.shape);
    return;
  }
  if (quad.fill.method == FillMethod::radial360) {
    // The whole quad is sent and the sweep is described per vertex, since a sector cannot be cut
    // out as a rectangle. The leading 1 sets it apart from the zero vector passed for other quads.
    const glm::vec4 radial{1.0f, amount, radial_start_angle(quad.fill.origin), quad.fill.clockwise ? -1.0f : 1.0f};
    push(Part{quad.rect, quad.uv}, quad.colour, radial, quad.rect, quad.shape);
    return;
  }
  push(straight_fill(quad, amount), quad.colour, glm::vec4(0.0f), quad.rect, quad.shape);
}

void OverlayPass::add_text(const OverlayText& text, FrameStats& stats) {
  if (text.text.empty() || text.style.size <= 0.0f) return;
  const TextLayout layout = layout_text(fonts_.face(text.style.face), text.text, text.style, text.rect);
  // Atlases exist for whole pixel sizes only: 14.4 uses the 14 pixel one, with glyphs scaled by
  // about 1.03. The lower limit keeps a size such as 0.3 from rounding to 0, which would also be
  // the divisor below.
  const int pixel_size = std::max(1, static_cast<int>(std::lround(text.style.size)));
  Atlas& baked = atlas(text.style.face, pixel_size);
  use_texture(baked.texture.get(), stats);
  const float scale = text.style.size / static_cast<float>(pixel_size);
  for (const PlacedGlyph& placed : layout.glyphs) {
    const BakedGlyph& g = baked.glyphs.glyph(placed.codepoint);
    // Glyphs without area, such as a space, need no quad; the layout has already placed the ones
    // after them.
    if (g.right <= g.left || g.top <= g.bottom) continue;
    const Rect rect{placed.pen.x + g.left * scale, placed.pen.y + g.bottom * scale, (g.right - g.left) * scale,
                    (g.top - g.bottom) * scale};
    const Rect uv{g.uv_low.x, g.uv_low.y, g.uv_high.x - g.uv_low.x, g.uv_high.y - g.uv_low.y};
    push(Part{rect, uv}, text.style.colour, glm::vec4(0.0f));
  }
}

// `part` is the area drawn, `outline` the full shape it belongs to. They differ for partial fills
// and shadows, and measuring from the outline's centre keeps rounded corners where the full quad
// has them.
void OverlayPass::push(const Part& part, glm::vec4 colour, glm::vec4 radial, const Rect& outline, const Shape& shape) {
  const Rect& rect = part.rect;
  const glm::vec2 centre{outline.x + outline.width * 0.5f, outline.y + outline.height * 0.5f};
  const glm::vec2 half{outline.width * 0.5f, outline.height * 0.5f};
  const glm::vec4 cut{shape.radius, shape.blur, shape.ring, shape.plain() ? 0.0f : 1.0f};
  auto corner = [&](float sx, float sy) {
    const glm::vec2 at{rect.x + rect.width * sx, rect.y + rect.height * sy};
    glm::vec4 shaded = colour;
    if (shape.sheen != 0.0f && outline.height > 0.0f) {
      // Runs from -1 at the outline's bottom to 1 at its top. A sheen of 0.2 scales the colour by
      // 0.8 below and 1.2 above, and alpha is left alone. The inner clamp covers shadow corners
      // lying outside the outline.
      const float up = glm::clamp((at.y - outline.y) / outline.height, 0.0f, 1.0f) * 2.0f - 1.0f;
      shaded = glm::vec4(glm::clamp(glm::vec3(colour) * (1.0f + shape.sheen * up), 0.0f, 1.0f), colour.a);
    }
    return OverlayVertex{at,     {part.uv.x + part.uv.width * sx, part.uv.y + part.uv.height * sy},
                         shaded, {part.local.x + part.local.width * sx, part.local.y + part.local.height * sy},
                         radial, {at - centre, half},
                         cut};
  };
  const OverlayVertex low_left = corner(0, 0), top_left = corner(0, 1), top_right = corner(1, 1),
                      low_right = corner(1, 0);
  // Two triangles without an index buffer, sharing the diagonal from low left to top right.
  vertices_.insert(vertices_.end(), {low_left, top_left, top_right, low_left, top_right, low_right});
}

void OverlayPass::use_texture(const GpuTexture* texture, FrameStats& stats) {
  // Waiting vertices belong to the old texture, so they must be drawn before the pointer changes.
  if (texture != texture_) flush(stats);
  texture_ = texture;
}

void OverlayPass::flush(FrameStats& stats) {
  // Also covers the first item of a draw, when texture_ is still null.
  if (vertices_.empty()) return;
  texture_->bind(0);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.id());
  // Replaces the whole store at each flush, so batches may be of any size; the vertex array keeps
  // referring to the same buffer name.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(OverlayVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats.draw_calls;
  ++stats.overlay_draw_calls;
  vertices_.clear();
}

OverlayPass::Atlas& OverlayPass::atlas(FontFace face, int pixel_size) {
  auto found = atlases_.find({face, pixel_size});
  if (found != atlases_.end()) return found->second;
  Atlas baked{fonts_.face(face).bake(pixel_size), nullptr};
  // Clamped, smooth and without mipmaps. The texture lives on the heap, so its address, which
  // use_texture compares and keeps, survives moving the Atlas into the map.
  baked.texture = std::make_unique<GpuTexture>(baked.glyphs.image, TextureOptions{false, true, false});
  return atlases_.emplace(std::pair{face, pixel_size}, std::move(baked)).first->second;
}

}  // namespace cy::render
