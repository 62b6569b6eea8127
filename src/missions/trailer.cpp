#include "missions/trailer.hpp"

#include "missions/chain_actions.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "shell/level_rules.hpp"

namespace cy {
void Trailer::on_start() {
  switch (rules::trailer_cargo(current_level())) {
    case rules::TrailerCargo::shipModules:
      chain::set_active(shipModules.get(), true, "Trailer.shipModules");
      break;
    case rules::TrailerCargo::shipBuilding:
      chain::set_active(shipBuilding.get(), true, "Trailer.shipBuilding");
      break;
    case rules::TrailerCargo::container:
      chain::set_active(container.get(), true, "Trailer.container");
      break;
    case rules::TrailerCargo::none:
      break;
  }
}

void Trailer::on_trigger_enter(const Contact& contact) {
  GameObject& other = *contact.other;
  if (other.tag == "Destination") {
    chain::set_active(driveControlse.get(), false, "Trailer.driveControlse");
    chain::stop_vehicle(game_object());
    chain::report_task(world());
    if (rules::trailer_hands_over(current_level())) {
      chain::flash(world());
      start_routine(SwitchToTowerCrane(other));
    }
  } else if (other.name == "Water") {
    chain::lose_level(world());
  }
}

Routine Trailer::SwitchToTowerCrane(Ref<GameObject> marker) {
  co_await wait_seconds(kHandOverSeconds);
  chain::trace_hand_over("SwitchToTowerCrane");
  if (!marker) {
    log::error("Trailer: the destination marker is gone before the crane took over");
    co_return;
  }
  // The marker's first child is the group of loads the crane unloads: it stays as a root object.
  if (GameObject* loads = marker->transform().child(0)) {
    active = loads;
    loads->set_active(true);
    loads->transform().detach();
  } else {
    log::error("Trailer: destination marker " + marker->path() + " has no child with the loads for the crane");
  }
  world().destroy(*marker);
  chain::make_kinematic(game_object());
  if (trailerRigid) chain::make_kinematic(*trailerRigid);
  if (rules::trailer_hands_over_to_sea_port_crane(current_level()))
    chain::set_active(seaportShipControls.get(), true, "Trailer.seaportShipControls");
  else chain::set_active(towerCranControls.get(), true, "Trailer.towerCranControls");
  chain::set_active(driveControlse.get(), false, "Trailer.driveControlse");
  chain::show_instruction(world(), "Pick modules and place on highlighted area");
  world().destroy(game_object());
}

CY_COMPONENT(Trailer) {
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
