#pragma once
// Screen edges that an overlay keeps for itself (an ad banner across the bottom, say), and the
// panels that stay clear of them. An overlay marks the strips it draws; an object with a SafeArea
// is laid out inside the window minus every marked strip that touches an edge, so none of its
// widgets sits under one. Drawing and pointer tests both see the same smaller rectangle.
#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace cy {

// Keeps its object's rectangle inside the part of the window that no marked strip covers. Meant
// for panels without a scale of their own (a local scale applies on top of the clipped rectangle)
// and for a canvas itself, which then keeps all its widgets clear.
// With `fit`, the panel is a layout of that size in reference pixels, shrunk (never grown) as a
// whole to fit inside the safe rectangle and centred in it: a screen whose pieces cannot all move
// to the free edges (a loading screen between a banner and a native box) still shows all of them.
class SafeArea : public Component {
 public:
  vec2 fit{0};  // reference pixels; 0: the panel fills the safe rectangle
};

namespace ui {

// Window pixels kept at each edge.
struct CoveredEdges {
  float left = 0, right = 0, bottom = 0, top = 0;
  bool operator==(const CoveredEdges&) const = default;
};

// Marks an overlay's widget as a strip kept for itself while it is active; forgotten when it goes.
void cover_screen_edge(GameObject& strip);
// What the active marked strips keep of a window of this size: a strip that touches the bottom or
// the top keeps that edge up to its far side; one that touches only a side keeps that side.
CoveredEdges covered_edges(glm::ivec2 window);

}  // namespace ui
}  // namespace cy
