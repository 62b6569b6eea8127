#pragma once
// Where overlay widgets sit on the window. The drawing and the pointer tests both use these
// numbers, so what is hit is exactly what is drawn. Window pixels here have their origin at the
// bottom-left corner, y up, as the overlay draws them.
#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/overlay.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::ui {

// A widget's rectangle before the local scales on it and above it, and the mapping to the window.
struct Placement {
  vec2 origin{0};        // window position of the rectangle's bottom-left corner
  vec2 size{0};          // window pixels, before `scale`
  vec2 scale{1};         // the product of the local scales of the widget and its parents
  float units = 1;       // window pixels per reference pixel (the canvas's scale)
  glm::ivec2 window{0};  // the window the canvas is laid out on

  render::Rect rect() const;  // in window pixels, scales applied
  bool contains(vec2 window_point) const;
};

// Window pixels per reference pixel for a canvas on a window of this size.
float canvas_scale(const Canvas& canvas, glm::ivec2 window);
Placement place_canvas(const Canvas& canvas, glm::ivec2 window);
// A child inside its parent's placement: anchors, pivot, anchored position and size from its
// UiRect (none: it fills the parent), plus the transform's local position as an offset in
// reference pixels and its local scale about the pivot. A child with a SafeArea is then clipped to
// the window minus the covered edges (safe_area.hpp).
Placement place_child(const GameObject& child, const Placement& parent);
// Any object under a canvas; nullopt when no parent has an active canvas.
std::optional<Placement> place(const GameObject& object, glm::ivec2 window);

// The canvases drawn, lowest sort order first (equal orders in scene order): active, enabled
// and not inside another canvas.
std::vector<const Canvas*> canvases_in_order(const World& world);

// One active widget object as the overlay visits it, back to front.
struct WidgetVisit {
  GameObject& object;
  const Placement& placement;
  float alpha;        // the product of the canvas group alphas (and panel fades) above and on it
  bool rays_blocked;  // a canvas group on it or above it lets the pointer pass
  vec2 shift{0};      // window pixels a panel transition moves its drawing (not its pointer area)
};
void visit_widgets(const World& world, glm::ivec2 window, const std::function<void(const WidgetVisit&)>& visit);

// Whether an object catches the pointer where it is drawn: a raycast-target Image, a RawImage or
// a Slider, active and enabled (Labels never do).
bool catches_pointer(const GameObject& object);
// The front-most object catching the pointer at a window point, or nullptr.
GameObject* hit_test(const World& world, glm::ivec2 window, vec2 window_point);

// The transform local position that puts the object's pivot on a window point (dragged pictures).
std::optional<vec2> local_offset_for(const GameObject& object, glm::ivec2 window, vec2 window_point);

}  // namespace cy::ui
