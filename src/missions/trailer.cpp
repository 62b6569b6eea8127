/*
 * Shows the cargo the level's rule names and reacts to what the truck enters. A "Destination"
 * marker stops the truck and reports the task; in levels with a hand-over a routine then frees the
 * marker's loads, makes truck and trailer kinematic, switches on the controls of one crane and
 * destroys the truck. An object named "Water" loses the level instead.
 */
#include "missions/trailer.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "shell/level_actions.hpp"
#include "shell/level_rules.hpp"

namespace cy {
void Trailer::on_start() {
  // At most one cargo is switched on. The others are not switched off here, so they keep the state
  // the scene gives them.
  switch (rules::trailer_cargo(current_level())) {
    case rules::TrailerCargo::shipModules:
      actions::set_active(shipModules.get(), true, "Trailer.shipModules");
      break;
    case rules::TrailerCargo::shipBuilding:
      actions::set_active(shipBuilding.get(), true, "Trailer.shipBuilding");
      break;
    case rules::TrailerCargo::container:
      actions::set_active(container.get(), true, "Trailer.container");
      break;
    case rules::TrailerCargo::none:
      break;
  }
}

void Trailer::on_trigger_enter(const Contact& contact) {
  GameObject& other = *contact.other;
  // The tag is tested before the name, so an object that is tagged "Destination" counts as an
  // arrival whatever its name.
  if (other.tag == "Destination") {
    actions::set_active(driveControlse.get(), false, "Trailer.driveControlse");
    actions::stop_vehicle(game_object());
    actions::report_task(world());
    if (rules::trailer_hands_over(current_level())) {
      actions::flash(world());
      start_routine(SwitchToTowerCrane(other));
    }
  } else if (other.name == "Water") {
    actions::lose_level(world(), "The truck went into the water");
  }
}

// The marker is taken as a Ref by value, so the coroutine keeps its own copy across the wait and
// can find out afterwards whether the marker still exists.
Routine Trailer::SwitchToTowerCrane(Ref<GameObject> marker) {
  co_await wait_seconds(kHandOverSeconds);
  actions::trace_hand_over("SwitchToTowerCrane");
  if (!marker) {
    log::error("Trailer: the destination marker is gone before the crane took over");
    co_return;
  }
  // The marker's first child is the group of loads the crane unloads: it stays as a root object.
  if (GameObject* loads = marker->transform().child(0)) {
    active = loads;
    loads->set_active(true);
    // Must come before the marker is destroyed below: still its child, the loads would go with it.
    loads->transform().detach();
  } else {
    log::error("Trailer: destination marker " + marker->path() + " has no child with the loads for the crane");
  }
  world().destroy(*marker);
  // Forces and collisions do not move a kinematic body, so neither truck nor trailer drifts once
  // the crane has taken over.
  actions::make_kinematic(game_object());
  if (trailerRigid) actions::make_kinematic(*trailerRigid);
  if (rules::trailer_hands_over_to_sea_port_crane(current_level()))
    actions::set_active(seaportShipControls.get(), true, "Trailer.seaportShipControls");
  else actions::set_active(towerCranControls.get(), true, "Trailer.towerCranControls");
  // Arrival turned these off already; the repeat also covers controls switched on again during the
  // wait.
  actions::set_active(driveControlse.get(), false, "Trailer.driveControlse");
  actions::show_instruction(world(), "Pick modules and place on highlighted area");
  // Last, because the routine belongs to this object and reads its members up to here.
  world().destroy(game_object());
}

CY_COMPONENT(Trailer,
             "A truck's trailer: stops at its destination marker, shows its cargo and hands over to a crane.") {
  r.convention(
      "stops at a marker tagged \"Destination\"; the marker's first child holds the loads handed to the crane, which "
      "stay as top objects");
  r.convention("an object named \"Water\" loses the level");
  r.field("trailerRigid", &Trailer::trailerRigid);
  r.field("shipModules", &Trailer::shipModules);
  r.field("container", &Trailer::container);
  r.field("shipBuilding", &Trailer::shipBuilding);
  r.field("towerCranControls", &Trailer::towerCranControls);
  r.field("driveControlse", &Trailer::driveControlse);
  r.field("seaportShipControls", &Trailer::seaportShipControls);
  r.validate([](const Trailer& t) -> std::string {
    if (!t.game_object().get_component<Rigidbody>()) return "the truck's object needs a Rigidbody";
    if (!t.trailerRigid->get_component<Rigidbody>()) return "trailerRigid needs a Rigidbody";
    return {};
  });
}

}  // namespace cy
