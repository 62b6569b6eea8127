/*
 * Drives a tower crane one fixed order of moves per step: attached parts are placed, then the jib
 * turns, the trolley runs and the rope is paid. The State and DownUpStat fields carry the commands
 * into those moves, and yAxis holds the rope length that start-up, paying and settling share. The
 * stop flag suspends the whole sequence.
 */
#include "machines/cran_controller.hpp"

#include <algorithm>

#include "machines/crane_motion.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "shell/level_rules.hpp"

namespace cy {
namespace {
constexpr RopeRange kRope{0.1f, 10.61559f, 0.05f};
}  // namespace

void CranController::on_start() {
  // The panel starts hidden on levels whose rules make it wait for the hand-over.
  controls->set_active(!rules::tower_crane_panel_waits_for_hand_over(current_level()));
  // The rope starts as long as the scene made it, so the first press moves the hook one step;
  // a fixed start of 9 against the prefab's 1 dropped the hook 32 m at the first press.
  yAxis = std::clamp(rope->transform().local_scale().y, kRope.shortest, kRope.longest);
}

void CranController::on_step() {
  // Stopping also skips the hook's placement and the rope's settling, not just the commanded
  // moves.
  if (stop) return;
  // Hook and base are placed before the jib and trolley move, so they take their anchors'
  // positions from before this step's motion.
  hook->transform().set_position(hookPosition->transform().position());
  base1->transform().set_position(basePoint->transform().position());
  turn_within(rotatPart->transform(), 1, StateRotatPart, minRotatePart, maxRotatePart, kTurnPerStep, angle);
  // Scaled by the step's delta, so the trolley's speed does not depend on the step length.
  const float run = world().time().delta * kTrolleySpeed;
  if (run_within(scrollPart->transform(), StateScroll, kTrolleyInner, kTrolleyOuter, run))
    pay_rope(*rope, yAxis, DownUpStat, kRope);
  rest.settle(world(), *rope, yAxis, kRope, *hook, hookPosition->transform());
}

// Despite the name it clears the flag: two seconds after the call, on_step works again.
Routine CranController::WaitToTrue() {
  co_await wait_seconds(2);
  stop = false;
}

CY_COMPONENT(CranController,
             "The tower crane: slews the jib, runs the trolley and winds the rope from command integers.") {
  r.field("rotatPart", &CranController::rotatPart);
  r.field("scrollPart", &CranController::scrollPart);
  r.field("minRotatePart", &CranController::minRotatePart);
  r.field("maxRotatePart", &CranController::maxRotatePart);
  r.field("StateRotatPart", &CranController::StateRotatPart);
  r.field("StateScroll", &CranController::StateScroll);
  r.field("controls", &CranController::controls);
  r.field("rope", &CranController::rope);
  r.field("hook", &CranController::hook);
  r.field("hookPosition", &CranController::hookPosition);
  r.field("base1", &CranController::base1);
  r.field("basePoint", &CranController::basePoint);
  r.field("stop", &CranController::stop);
  r.field("DownUpStat", &CranController::DownUpStat);
  r.op("DownPointerDown", &CranController::DownPointerDown);
  r.op("DownPointerUp", &CranController::DownPointerUp);
  r.op("UpPointerDown", &CranController::UpPointerDown);
  r.op("UpPointerUp", &CranController::UpPointerUp);
  r.op("WaitToTrue", &CranController::WaitToTrue);
}

}  // namespace cy
