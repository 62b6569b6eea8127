#pragma once
// The views a crane's operator picks from, on a camera that shows with the crane's panel: the hook
// view (above the hook, looking down at the load and where it would land), the operator's cab and
// an orbit round the hook (drag to turn, wheel or pinch to zoom) that stays where the player left
// it. `NextView` (the panel's View button, key C) cycles them; each time the panel shows, the
// first view is the hook view, or the cab view for a crane that is driven to its site first.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/input/orbit_gesture.hpp"

namespace cy {

class CraneCamera : public Component {
 public:
  enum class View : int32_t { hook, cab, orbit };

  Ref<GameObject> hook;
  Ref<GameObject> cab;    // the operator's seat: the cab view sits there
  Ref<GameObject> pivot;  // the hook view looks out from it over the hook (the mast, the slewing centre)
  bool startInCab = false;
  float hookHeight = 9;  // the hook view: metres above the hook
  float hookBack = 7;    // and back towards the pivot
  float hookSide = 4;    // and to the side
  float smoothing = 6;   // higher follows more tightly
  // The orbit: yaw and pitch in degrees, distance in metres; kept while other views show.
  float orbitYaw = 0;
  float orbitPitch = 35;
  float orbitDistance = 30;
  float orbitClosest = 6;
  float orbitFarthest = 120;

  void NextView();
  View view() const { return view_; }

  void on_enable() override;
  void on_late_frame() override;

 private:
  void show(View v);
  void place_hook_view(float blend);
  void place_cab_view();
  void place_orbit_view();
  OrbitGesture gesture_;
  View view_ = View::hook;
  bool orbit_aimed_ = false;
};

}  // namespace cy
