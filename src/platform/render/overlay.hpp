#pragma once
// The 2D layer drawn over the world: quads and text runs in pixels, drawn in list order (later on
// top). Pixel coordinates have their origin at the bottom-left corner of the frame, y up.
#include "platform/render/font_set.hpp"
#include "platform/render/handles.hpp"

#include <glm/glm.hpp>

#include <string>
#include <variant>
#include <vector>

namespace cy::render {

struct Rect {
  float x = 0, y = 0;  // bottom-left corner
  float width = 0, height = 0;
};

enum class FillMethod { none, horizontal, vertical, radial360 };
// Where filling starts: horizontal fills take left or right, vertical ones bottom or top, radial
// ones the side of the centre where the sweep begins.
enum class FillOrigin { left, right, bottom, top };

struct Fill {
  FillMethod method = FillMethod::none;
  FillOrigin origin = FillOrigin::left;
  float amount = 1.0f;    // 0..1
  bool clockwise = true;  // radial only
};

// A quad's outline as a rounded rectangle, in pixels. The corner radius is clamped to half the
// shorter side (a large one makes a circle or a pill). `blur` > 0 draws a soft shadow: the quad
// grows by `blur` on each side and its edge fades over that width. `ring` > 0 leaves only a band
// of that width inside the edge.
struct Shape {
  float radius = 0;
  float blur = 0;
  float ring = 0;
  // Top corners brighter and bottom ones darker by this share of the colour (a soft sheen).
  float sheen = 0;
  bool plain() const { return radius <= 0 && blur <= 0 && ring <= 0; }
};

struct OverlayQuad {
  Rect rect;
  glm::vec4 colour{1.0f};
  TextureId texture;    // none: plain colour; any RGBA texture, such as a downloaded picture
  Rect uv{0, 0, 1, 1};  // part of the texture shown, v = 0 at the picture's bottom row
  Fill fill;
  Shape shape;
};

enum class HorizontalAlign { left, centre, right };
enum class VerticalAlign { top, middle, bottom };

struct TextStyle {
  float size = 14.0f;  // pixel height of the font (ascent to descent)
  glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
  HorizontalAlign horizontal = HorizontalAlign::left;
  VerticalAlign vertical = VerticalAlign::top;
  bool wrap = true;  // break lines between words to stay inside the rectangle's width
  FontFace face = FontFace::body;
};

struct OverlayText {
  Rect rect;
  std::string text;  // UTF-8; '\n' breaks a line
  TextStyle style;
};

using OverlayItem = std::variant<OverlayQuad, OverlayText>;
using Overlay = std::vector<OverlayItem>;

}  // namespace cy::render
