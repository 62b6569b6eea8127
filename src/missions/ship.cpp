/*
 * Handles a ship's arrival and the hand-over to a crane. Entering a "Destination" trigger runs
 * arrive, which reports the task, stops the ship and takes its control away. Depending on the
 * level's rules it then starts a routine that waits and swaps controls, objects and instruction
 * text. SwitchForthird keeps the ship and can move it to a new pose, while SwitchToCrane destroys
 * it.
 */
#include "missions/ship.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "shell/level_actions.hpp"
#include "shell/level_rules.hpp"

namespace cy {

void Ship::on_start() {
  if (rules::ship_shows_containers(current_level())) actions::set_active(containers.get(), true, "Ship.containers");
}

void Ship::on_trigger_enter(const Contact& contact) {
  GameObject& other = *contact.other;
  if (other.tag == "Destination") arrive(other);
  if (other.name == "Destroy") world().destroy(other);
}

void Ship::arrive(GameObject& marker) {
  actions::report_task(world(), "The ship reached its marker");
  actions::stop_vehicle(game_object());
  // With the marker removed, the same marker cannot cause a second arrival.
  world().destroy(marker);
  actions::set_control(game_object(), false);
  const int level = current_level();
  // The two rules are asked independently. In a level where neither holds, the ship just stays
  // stopped, with its task reported and its control off.
  if (rules::ship_arrival_hands_over_to_mobile_crane(level)) {
    actions::flash(world());
    start_routine(SwitchForthird());
  }
  if (rules::ship_arrival_hands_over_to_unloading_crane(level)) {
    actions::flash(world());
    start_routine(SwitchToCrane());
  }
}

// Level 3: the player drives the mobile crane to hang the towing chain.
Routine Ship::SwitchForthird() {
  co_await wait_seconds(kHandOverSeconds);
  actions::trace_hand_over("SwitchForthird");
  // An unset mobileCran, cameNewTarget or shipNewPos skips only its own step; the rest of the
  // hand-over still runs.
  if (mobileCran) {
    actions::set_control(*mobileCran, true);
    actions::release_vehicle(*mobileCran);
  }
  actions::set_active(active1.get(), true, "Ship.active1");
  actions::set_active(hid1e.get(), false, "Ship.hid1e");
  if (cameNewTarget) actions::point_camera(world(), *cameNewTarget);
  actions::set_active(newDestination.get(), true, "Ship.newDestination");
  if (shipNewPos) actions::move_to(game_object(), *shipNewPos);
  // The drive controls are switched on beside the crane's own, as the mobile crane has just been
  // given control as a vehicle. SwitchToCrane does the opposite and turns them off.
  actions::set_active(driveControls.get(), true, "Ship.driveControls");
  actions::set_active(mobileCranControls.get(), true, "Ship.mobileCranControls");
  actions::show_instruction(world(), "Attach the chain by the help of crane");
  actions::set_active(dragRope.get(), true, "Ship.dragRope");
}

// Level 9: the ship is gone and the crane at the quay unloads its containers.
Routine Ship::SwitchToCrane() {
  co_await wait_seconds(kHandOverSeconds);
  actions::trace_hand_over("SwitchToCrane");
  actions::set_active(driveControls.get(), false, "Ship.driveControls");
  actions::set_active(crane.get(), true, "Ship.crane");
  actions::set_active(craneControls.get(), true, "Ship.craneControls");
  if (crane && cranePositoin) actions::move_to(*crane, *cranePositoin);
  actions::show_instruction(world(), "Unload the ship, pick containers and place on the highlighted area");
  actions::set_active(active.get(), true, "Ship.active");
  // Destroyed for good, not merely deactivated like the drive controls above.
  if (hide) world().destroy(*hide);
  // Has to stay the last step: this routine was started by the ship's own component, and the lines
  // above still use its members.
  world().destroy(game_object());
}

CY_COMPONENT(Ship, "A ship that sails to its destination marker and starts the port chain there.") {
  r.convention("stops at a marker tagged \"Destination\"");
  r.convention("removes an object named \"Destroy\" that it touches");
  r.field("containers", &Ship::containers);
  r.field("active", &Ship::active);
  r.field("hide", &Ship::hide);
  r.field("craneControls", &Ship::craneControls);
  r.field("crane", &Ship::crane);
  r.field("cranePositoin", &Ship::cranePositoin);
  r.field("dragRope", &Ship::dragRope);
  r.field("driveControls", &Ship::driveControls);
  r.field("shipNewPos", &Ship::shipNewPos);
  r.field("newDestination", &Ship::newDestination);
  r.field("cameNewTarget", &Ship::cameNewTarget);
  r.field("mobileCranControls", &Ship::mobileCranControls);
  r.field("active1", &Ship::active1);
  r.field("hid1e", &Ship::hid1e);
  r.field("mobileCran", &Ship::mobileCran);
  // Both the ship and the mobile crane are handled as vehicles during the hand-over, stopped or
  // given control, so each is required to carry both components.
  r.validate([](const Ship& s) -> std::string {
    if (!s.game_object().get_component<Rigidbody>() || !s.game_object().get_component<VehicleController>())
      return "the ship's object needs a Rigidbody and a VehicleController";
    if (!s.mobileCran->get_component<VehicleController>() || !s.mobileCran->get_component<Rigidbody>())
      return "mobileCran needs a VehicleController and a Rigidbody on its object";
    return {};
  });
}

}  // namespace cy
