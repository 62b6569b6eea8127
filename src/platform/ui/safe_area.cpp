/*
 * Works out how much of each window edge is covered by marked strips, which cover_screen_edge adds
 * to one shared list and covered_edges prunes and measures on each call.
 */
#include "platform/ui/safe_area.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/register.hpp"
#include "platform/ui/layout.hpp"

namespace cy::ui {
namespace {
std::vector<Ref<GameObject>> g_strips;
constexpr float kTouch = 0.5f;  // window pixels: a strip this close to an edge touches it
}  // namespace

void cover_screen_edge(GameObject& strip) { g_strips.emplace_back(&strip); }

CoveredEdges covered_edges(glm::ivec2 window) {
  std::erase_if(g_strips, [](const Ref<GameObject>& s) { return !s; });
  CoveredEdges e;
  const vec2 w(window);
  for (const Ref<GameObject>& strip : g_strips) {
    if (!strip->active_in_hierarchy()) continue;
    const std::optional<Placement> p = place(*strip, window);
    if (!p) continue;
    const render::Rect r = p->rect();
    // y runs upward, so a strip at y 0 and 150 high gives bottom 150; where several share an edge
    // the largest counts. One that spans from bottom to top is judged by its sides, and one that
    // covers the whole window keeps nothing.
    const bool bottom = r.y <= kTouch, top = r.y + r.height >= w.y - kTouch;
    if (bottom && !top) e.bottom = std::max(e.bottom, r.y + r.height);
    else if (top && !bottom) e.top = std::max(e.top, w.y - r.y);
    else if (r.x <= kTouch && r.x + r.width < w.x - kTouch) e.left = std::max(e.left, r.x + r.width);
    else if (r.x + r.width >= w.x - kTouch && r.x > kTouch) e.right = std::max(e.right, w.x - r.x);
  }
  return e;
}

}  // namespace cy::ui

namespace cy {
CY_COMPONENT(SafeArea, "Keeps a panel inside the part of the window that no overlay strip (the ad banner) covers.") {
  r.field("fit", &SafeArea::fit);
}
}  // namespace cy
