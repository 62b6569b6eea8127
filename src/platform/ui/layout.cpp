/*
 * Computes widget rectangles from the top down: a canvas is placed on the window, then each child
 * inside its parent's Placement. The tree visit does this for whole canvases, and place() for the
 * one chain leading to an object, through the same two functions, so both agree. Hit testing is a
 * visit that keeps the last match. Nothing is cached, so results follow the current scene and
 * window size.
 */
#include "platform/ui/layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/safe_area.hpp"

namespace cy::ui {
namespace {

const UiRect& rect_of(const GameObject& object) {
  // Static because the function returns a reference, which must outlive the call.
  static const UiRect fills_parent = [] {
    UiRect r;
    r.anchorMin = vec2(0);
    r.anchorMax = vec2(1);
    r.size = vec2(0);
    return r;
  }();
  const UiRect* r = object.get_component<UiRect>();
  return r ? *r : fills_parent;
}

bool drawn_canvas(const Canvas* c) { return c && c->active_and_enabled(); }

// The object's canvas root, or nullptr when it is not under one.
const GameObject* canvas_root(const GameObject& object) {
  // The climb does not stop at the first canvas: the outermost drawn one wins, and a canvas nested
  // in it is laid out like any other child.
  const GameObject* root = nullptr;
  for (const GameObject* o = &object; o; o = o->parent())
    if (drawn_canvas(o->get_component<Canvas>())) root = o;
  return root;
}

struct TreeState {
  float alpha = 1;
  bool rays_blocked = false;
  vec2 shift{0};
};

// The state is passed by value, so what one child's group or transition changes reaches its own
// subtree but not its siblings. An inactive object ends the visit for everything below it.
void visit_tree(GameObject& object, const Placement& placement, TreeState state, double now,
                const std::function<void(const WidgetVisit&)>& visit) {
  if (!object.active_in_hierarchy()) return;
  if (const auto* group = object.get_component<CanvasGroup>(); group && group->enabled()) {
    state.alpha *= group->alpha;
    state.rays_blocked = state.rays_blocked || !group->blocksRaycasts;
  }
  if (const auto* move = object.get_component<PanelTransition>(); move && move->enabled()) {
    const float shown = move->shown(now);
    state.alpha *= shown;
    // With shown 0.25, a slide of 40 and 2 window pixels per unit, the drawing sits 40 * 0.75 * 2
    // = 60 pixels off its place. The placement itself is untouched.
    state.shift += move->slide * (1 - shown) * placement.units;
  }
  // Parents are visited before their children, which gives the back-to-front order. A child's
  // placement is a temporary, so a visitor that needs it later must copy it.
  visit(WidgetVisit{object, placement, state.alpha, state.rays_blocked, state.shift});
  for (const auto& child : object.children()) visit_tree(*child, place_child(*child, placement), state, now, visit);
}

// Where the child's pivot lands in its parent's unscaled rectangle, before its own offsets.
vec2 anchor_point(const UiRect& r, vec2 parent_size) {
  // When both anchors are equal the pivot makes no difference; when they span a parent 400 wide
  // from 0 to 1, a pivot of 0.5 lands at 200.
  return glm::mix(r.anchorMin * parent_size, r.anchorMax * parent_size, r.pivot);
}

}  // namespace

render::Rect Placement::rect() const {
  const vec2 extent = size * scale;
  // A negative scale mirrors the widget, leaving origin at the far side: origin 300, size 100 and
  // scale -1 cover 200 to 300.
  const vec2 low = glm::min(origin, origin + extent);
  return {low.x, low.y, std::abs(extent.x), std::abs(extent.y)};
}

bool Placement::contains(vec2 p) const {
  const render::Rect r = rect();
  // The low edges count and the high edges do not, so of two widgets sharing an edge only one is
  // hit, and an empty rectangle contains nothing.
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

float canvas_scale(const Canvas& canvas, glm::ivec2 window) {
  // A window without area would put log(0) into the blend below.
  if (window.x <= 0 || window.y <= 0) return 0;
  const vec2 ratio = vec2(window) / canvas.referenceResolution;
  if (canvas.scaleMode == CanvasScale::fit) return std::min(ratio.x, ratio.y);
  // Blending in log space keeps the scale halfway between the ratios in proportion, not in pixels.
  return std::exp(glm::mix(std::log(ratio.x), std::log(ratio.y), canvas.matchWidthOrHeight));
}

namespace {
Placement inside_safe_area(Placement p, const SafeArea& safe) {
  const CoveredEdges e = covered_edges(p.window);
  const vec2 low = glm::max(p.origin, vec2(e.left, e.bottom));
  const vec2 high = glm::min(p.origin + p.size, vec2(p.window) - vec2(e.right, e.top));
  // Zero rather than negative when the covered edges leave nothing of the rectangle.
  const vec2 room = glm::max(high - low, vec2(0));
  if (safe.fit.x > 0 && safe.fit.y > 0) {
    const vec2 layout = safe.fit * p.units;
    // The 1 in the list means the layout shrinks but never grows. A fit of 800 by 600 at units 1
    // in a room of 400 by 600 shrinks by 0.5 to 400 by 300 and is centred, 150 pixels up.
    const float shrink = std::min({1.0f, room.x / layout.x, room.y / layout.y});
    p.size = layout;
    p.scale *= shrink;
    p.origin = low + (room - layout * p.scale) * 0.5f;
    return p;
  }
  // Without a fit size the rectangle itself becomes the free room, so children anchor to its new
  // edges and keep their scale.
  p.origin = low;
  p.size = room;
  return p;
}
}  // namespace

// A canvas with a SafeArea of its own keeps all of it clear of the marked strips.
Placement place_canvas(const Canvas& canvas, glm::ivec2 window) {
  Placement p;
  p.size = vec2(window);
  p.units = canvas_scale(canvas, window);
  p.window = window;
  if (const auto* safe = canvas.game_object().get_component<SafeArea>(); safe && safe->enabled())
    return inside_safe_area(p, *safe);
  return p;
}

Placement place_child(const GameObject& child, const Placement& parent) {
  const UiRect& r = rect_of(child);
  const Transform& t = child.transform();
  const vec2 own_scale(t.local_scale());
  const vec2 span = (r.anchorMax - r.anchorMin) * parent.size;
  Placement p;
  p.units = parent.units;
  p.window = parent.window;
  // The size adds to the span between the anchors: a parent 400 wide with anchors 0 and 1, size
  // -20 and units 2 gives 400 - 40 = 360.
  p.size = span + r.size * parent.units;
  p.scale = parent.scale * own_scale;
  const vec2 pivot_at = anchor_point(r, parent.size) + (r.anchoredPosition + vec2(t.local_position())) * parent.units;
  // Scales about the pivot: with the pivot at 200, pivot 0.5, size 100 and own scale 2, the left
  // edge is 200 - 100 = 100 and the widget covers 100 to 300, still centred on 200. The parent's
  // scale then applies to the whole offset.
  p.origin = parent.origin + parent.scale * (pivot_at - own_scale * r.pivot * p.size);
  if (const auto* safe = child.get_component<SafeArea>(); safe && safe->enabled()) return inside_safe_area(p, *safe);
  return p;
}

std::optional<Placement> place(const GameObject& object, glm::ivec2 window) {
  const GameObject* root = canvas_root(object);
  if (!root) return std::nullopt;
  // Collected from the object upwards and replayed in reverse, since each placement needs its
  // parent's. For the root itself the chain is empty and the canvas placement is returned.
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o != root; o = o->parent()) chain.push_back(o);
  Placement p = place_canvas(*root->get_component<Canvas>(), window);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = place_child(**it, p);
  return p;
}

std::vector<const Canvas*> canvases_in_order(const World& world) {
  std::vector<const Canvas*> out;
  for (const Canvas* c : world.find_components<Canvas>()) {
    if (!drawn_canvas(c)) continue;
    const GameObject* above = c->game_object().parent();
    // A canvas below a drawn one is reached through its parent's visit; listing it too would visit
    // it twice.
    if (above && canvas_root(*above)) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void visit_widgets(const World& world, glm::ivec2 window, const std::function<void(const WidgetVisit&)>& visit) {
  for (const Canvas* canvas : canvases_in_order(world))
    visit_tree(canvas->game_object(), place_canvas(*canvas, window), {}, world.time().real_time, visit);
}

bool catches_pointer(const GameObject& object) {
  if (const auto* image = object.get_component<Image>(); image && image->active_and_enabled() && image->raycastTarget)
    return true;
  if (const auto* raw = object.get_component<RawImage>(); raw && raw->active_and_enabled()) return true;
  const auto* slider = object.get_component<Slider>();
  // A slider catches the pointer over its whole rectangle, even without an image of its own.
  return slider && slider->active_and_enabled();
}

GameObject* hit_test(const World& world, glm::ivec2 window, vec2 window_point) {
  GameObject* front = nullptr;
  visit_widgets(world, window, [&](const WidgetVisit& v) {
    // Later visits lie further in front, so each match replaces the one before. A widget with
    // blocked rays is passed over and what lies behind it can be hit. Parents do not clip: a child
    // reaching outside its parent is still hit there.
    if (!v.rays_blocked && catches_pointer(v.object) && v.placement.contains(window_point)) front = &v.object;
  });
  return front;
}

std::optional<vec2> local_offset_for(const GameObject& object, glm::ivec2 window, vec2 window_point) {
  const GameObject* parent = object.parent();
  if (!parent) return std::nullopt;
  const std::optional<Placement> outer = place(*parent, window);
  // Each of these is a divisor below; a window without area gives units 0.
  if (!outer || outer->units <= 0 || outer->scale.x == 0 || outer->scale.y == 0) return std::nullopt;
  const UiRect& r = rect_of(object);
  const vec2 pivot_at = (window_point - outer->origin) / outer->scale;
  // Undoes the pivot calculation of place_child: anchor point 100, units 2, anchored position 10
  // and a wanted pivot at 200 give (200 - 100) / 2 - 10 = 40, and forwards 100 + (10 + 40) * 2 is
  // 200 again.
  return (pivot_at - anchor_point(r, outer->size)) / outer->units - r.anchoredPosition;
}

}  // namespace cy::ui
