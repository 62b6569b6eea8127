#pragma once
// Where to go next: while the player drives (the main camera follows a vehicle), a label at the top
// of the screen points towards the nearest active destination marker (tagged "Destination") with
// its distance, sliding along the edge with the marker's bearing, and a tall beacon of light stands
// over the marker so that it shows from far away. Hidden when there is no such marker.
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class ObjectiveGuide : public Component {
 public:
  Ref<GameObject> pointer;  // shown while there is a target; its UiRect slides along the top edge
  Ref<Label> label;         // inside the pointer
  float edgeReach = 420;    // pixels either side of the centre the pointer slides to
  vec4 beaconColor{0.3f, 0.75f, 1.0f, 0.35f};

  // What the label says for a target `metres` away at `bearing` degrees from the view's forward
  // (positive to the right).
  static std::string pointer_text(float bearing, float metres);

  void on_start() override;
  void on_late_frame() override;

 private:
  GameObject* beacon_ = nullptr;
};

}  // namespace cy
