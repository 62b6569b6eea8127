/*
 * Each step turns the two slider values into commands, places the hook at its mount, moves the
 * trolley and winds the rope. The rope value yAxis carries over between steps. Setting stop skips
 * all of it, including the hook's placing and settling.
 */
#include "machines/sea_port_crane.hpp"

#include "machines/crane_motion.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {
constexpr RopeRange kRope{0.1f, 5.3f, 0.05f};
}  // namespace

void SeaPortCrane::on_step() {
  if (stop) return;
  DownUpStat = command_from(ropeSlider->value());
  StateScroll = command_from(scrollSlider->value());
  hook->transform().set_position(hookPosition->transform().position());
  // +1 runs the trolley towards local -Z.
  const float run = world().time().delta * kTrolleySpeed;
  // The rope is wound only in steps where run_within returns true; settling below runs either way.
  // At a 0.02 s step, run is 0.1 units.
  if (run_within(scrollPart->transform(), -StateScroll, kTrackLandEnd, kTrackSeaEnd, run))
    pay_rope(*rope, yAxis, DownUpStat, kRope);
  rest.settle(world(), *rope, yAxis, kRope, *hook, hookPosition->transform());
}

CY_COMPONENT(SeaPortCrane, "The sea-port crane: moves the trolley and winds the hook from the on-screen sliders.") {
  r.field("hook", &SeaPortCrane::hook);
  r.field("hookPosition", &SeaPortCrane::hookPosition);
  r.field("scrollPart", &SeaPortCrane::scrollPart);
  r.field("rope", &SeaPortCrane::rope);
  r.field("scrollSlider", &SeaPortCrane::scrollSlider);
  r.field("ropeSlider", &SeaPortCrane::ropeSlider);
  r.field("DownUpStat", &SeaPortCrane::DownUpStat);
  r.field("StateScroll", &SeaPortCrane::StateScroll);
  r.field("stop", &SeaPortCrane::stop);
}

}  // namespace cy
