#pragma once
// Where the hook's load would land: a thin line from what hangs lowest on the hook straight down
// to where it would come to rest, and a ring there that turns green over a target (an active
// "Position" marker); over water the ring lies on the water where the load would fall in, in a
// warning colour. While a carried load would land on a target, the target lights up too, over
// its own blinking. Line and ring are drawn on top of the world, so the crane's beams never hide
// them. Shown while its object is active: it sits beside the crane's views, so it
// shows with the crane's panel.
#include "platform/core/component.hpp"

namespace cy {

class DropLine : public Component {
 public:
  Ref<GameObject> hook;
  vec4 color{1.0f, 0.85f, 0.2f, 0.75f};
  vec4 onTargetColor{0.2f, 1.0f, 0.35f, 0.9f};
  vec4 overWaterColor{1.0f, 0.35f, 0.25f, 0.85f};
  vec4 litTargetColor{0.85f, 1.0f, 0.35f, 1.0f};  // the target a carried load would land on
  float ringDiameter = 2.6f;

  bool over_target() const { return over_target_; }

  void on_start() override;
  void on_late_frame() override;

 private:
  GameObject* line_ = nullptr;
  GameObject* ring_ = nullptr;
  bool over_target_ = false;
};

// The active "Position" marker whose trigger's column holds `point` (or that lies up to a metre
// under it), or null.
GameObject* target_under(World& world, vec3 point);

}  // namespace cy
