#pragma once
// A path: its points are the descendants of the path's object in depth-first order (the object
// itself left out), unless the scene lists them.
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class WayPoints : public Component {
 public:
  vec4 rayColor{1, 0, 0, 1};
  std::vector<Ref<GameObject>> paht_objs;

  // The points in order, collected from the descendants the first time when the scene gave none.
  const std::vector<Ref<GameObject>>& points();
};

// Every descendant of `root`, depth-first, children in order; `root` itself is left out.
std::vector<Ref<GameObject>> descendants_depth_first(const GameObject& root);

}  // namespace cy
