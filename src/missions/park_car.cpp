/*
 * Parks a car in two phases. On touching a marker, the player or the computer variant stops the
 * car and tells whether it really parked; if so, the pose is remembered, the marker is switched
 * off and a routine starts. After a delay that routine reports the task, puts the car on the pose
 * and tells ManagePosition.
 */
#include "missions/park_car.hpp"

#include "machines/follow_way_points.hpp"
#include "missions/manage_position.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "shell/level_actions.hpp"

namespace cy {

void ParkCar::on_trigger_enter(const Contact& contact) {
  GameObject& marker = *contact.other;
  if (marker.name != "Position") return;
  const bool parked = !AI ? park_player_car() : park_computer_car();
  if (!parked) return;
  // Kept in a member because NewPosition() needs the pose only after its wait, when the contact is
  // long over.
  newPos = marker.transform().child(0);
  if (!newPos) log::error("ParkCar: parking marker " + marker.path() + " has no child to give the parking pose");
  marker.set_active(false);
  start_routine(NewPosition());
}

bool ParkCar::park_player_car() {
  GameObject& car = game_object();
  if (car.tag != "Player") return false;
  // Dropping the tag makes the test above fail at the next marker, so the car does not park a
  // second time.
  car.tag = "Untagged";
  actions::stop_vehicle(car);
  actions::set_control(car, false);
  if (parent) car.transform().set_parent(parent.get());
  else log::error("ParkCar: player car " + car.path() + " has no parent to be parked under");
  actions::flash(world());
  return true;
}

bool ParkCar::park_computer_car() {
  auto* path = game_object().get_component<FollowWayPoints>();
  if (!path || !path->enabled()) return false;  // parked already: its path follower is gone
  actions::stop_vehicle(game_object());
  path->speed = 0;
  actions::remove_component(*path);
  return true;
}

Routine ParkCar::NewPosition() {
  co_await wait_seconds(kParkSeconds);
  actions::report_task(world());
  // Without a pose the car stays where it stopped, but the stage is still told, so the chain of
  // parkings goes on.
  if (newPos) actions::move_to(game_object(), *newPos);
  if (auto* stage = first_active<ManagePosition>(world())) stage->AdjuistColliders();
  else log::error("ParkCar: no ManagePosition in the scene to report the parked car to");
}

CY_COMPONENT(ParkCar, "A car of the car-loading stage: parking on its marker reports to ManagePosition.") {
  r.convention("parks on a marker named \"Position\": the marker's first child is the exact pose");
  r.convention("a car the player drives is tagged \"Player\"");
  r.field("parent", &ParkCar::parent).optional();
  r.field("AI", &ParkCar::AI);
}

}  // namespace cy
