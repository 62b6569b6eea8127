/*
 * Supplies a path's points, either as listed or gathered once by walking the object's tree.
 */
#include "machines/way_points.hpp"

#include "platform/core/register.hpp"

namespace cy {
namespace {
void collect(const GameObject& o, std::vector<Ref<GameObject>>& out) {
  for (auto& child : o.children()) {
    out.emplace_back(child.get());
    // Recursing right after adding the child puts a branch before its next sibling: children A
    // (with child A1) and B give A, A1, B.
    collect(*child, out);
  }
}
}  // namespace

std::vector<Ref<GameObject>> descendants_depth_first(const GameObject& root) {
  std::vector<Ref<GameObject>> out;
  collect(root, out);
  return out;
}

const std::vector<Ref<GameObject>>& WayPoints::points() {
  // A filled list is kept, so descendants added later are not picked up.
  if (paht_objs.empty()) paht_objs = descendants_depth_first(game_object());
  return paht_objs;
}

CY_COMPONENT(WayPoints, "A path: its points are the object's descendants in order, unless the scene lists them.") {
  r.convention("without a list, the points are the object's descendants in depth-first order");
  r.field("rayColor", &WayPoints::rayColor);
  r.field("paht_objs", &WayPoints::paht_objs).optional();
}

}  // namespace cy
