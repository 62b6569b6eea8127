#pragma once
// What to press next, for a player who has never worked a crane: a line at the top of the crane's
// panel names the next move towards the nearest load (hook empty) or the nearest target, an
// active "Position" marker (hook carrying), with its key: raise off what the hook rests on, slew,
// run out or in, then lower. A column of light stands over that load or target, so it shows from
// every view. Shown with the crane's panel, like the crane's views.
#include <optional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

// The next move from the hook at `hook` towards `target`, seen from the crane's `pivot` (its
// slewing centre, or the land end of a crane that runs on a straight track along `out`). With the
// move named before, the guide holds its course: a hook a little past the line after a slew, or a
// little off the target while lowering, is not sent back until it is off by twice `near`, so a
// player who lets go a moment late is not swung between left and right.
struct GuideStep {
  enum class Move { raise, slew_left, slew_right, out, in, lower } move;
  float metres;  // the hook's ground distance to the target
};
GuideStep guide_step(vec3 pivot, vec3 out, bool slews, vec3 hook, vec3 target, bool resting, float near,
                     std::optional<GuideStep::Move> previous = std::nullopt);

class CraneGuide : public Component {
 public:
  Ref<GameObject> hook;   // carries the Hook component
  Ref<GameObject> pivot;  // the slewing centre; for a crane on a track, its land end (forward: out)
  bool slews = true;
  Ref<Label> label;
  float near = 1.2f;  // metres: over the load or target within this, the next move is to lower
  // What each move says; the panel's keys belong in them.
  std::string raise = "Raise (R): the hook is down";
  std::string slewLeft = "< Slew left (J)";
  std::string slewRight = "Slew right (L) >";
  std::string out = "Trolley out (I)";
  std::string in = "Trolley in (K)";
  std::string lower = "Lower (F)";
  vec4 loadBeacon{1.0f, 0.8f, 0.2f, 0.35f};
  vec4 targetBeacon{0.25f, 1.0f, 0.4f, 0.4f};

  const std::string& text() const { return label->text; }

  void on_start() override;
  void on_late_frame() override;

 private:
  GameObject* beacon_ = nullptr;
  const GameObject* goal_ = nullptr;  // what the last move led to (only compared)
  std::optional<GuideStep::Move> move_;
};

}  // namespace cy
