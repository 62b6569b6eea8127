/*
 * Runs the car-loading stage as a sequence driven by one counter. Each call of AdjuistColliders
 * raises count and opens the marker at that index; the value of count then decides what else
 * happens. Up to 1 it hands over the car of the same index, at 2 it schedules the lift, and above
 * 2 it starts the change to the trailer. The lift's tween sends the computer cars off when it
 * ends.
 */
#include "missions/manage_position.hpp"

#include "machines/follow_way_points.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "shell/level_actions.hpp"

namespace cy {
namespace {

// Entry `index` of a designer list, or nullptr with a log error when the list is too short or the
// entry is gone (the loader refuses short lists; this guards scenes changed at run time).
template <class T>
T* entry(const std::vector<Ref<T>>& list, size_t index, const char* field) {
  // The bounds test comes before the access, so a short list and a vanished entry both give
  // nullptr and callers just skip the step.
  T* found = index < list.size() ? list[index].get() : nullptr;
  if (!found)
    log::error("ManagePosition: " + std::string(field) + "[" + std::to_string(index) + "] does not exist (" +
               std::to_string(list.size()) + " entries); step skipped");
  return found;
}

std::string too_short(const char* field, size_t has, size_t needs) {
  return std::string(field) + " has " + std::to_string(has) + " entries; the car-loading stage needs at least " +
         std::to_string(needs);
}

// The open marker of a car the player drives is its destination: the objective pointer leads there.
void mark_destination(GameObject& marker) { marker.tag = "Destination"; }

}  // namespace

void ManagePosition::on_start() {
  // Marker 0 is tagged here because AdjuistColliders raises count before it tags a marker.
  if (!positions.empty() && positions[0]) mark_destination(*positions[0]);
}

void ManagePosition::AdjuistColliders() {
  // Raised first, so a call that takes count from 0 to 1 opens marker 1 and hands over car 1.
  ++count;
  const size_t next = static_cast<size_t>(count);
  if (next < positions.size()) {
    if (GameObject* marker = entry(positions, next, "positions")) {
      if (auto* box = marker->get_component<BoxCollider>()) box->set_enabled(true);
      else log::error("ManagePosition: parking marker " + marker->path() + " has no BoxCollider to open");
      // Only markers with a car of the same index become destinations: with two cars, marker 2
      // gets its collider enabled but not the tag.
      if (count < static_cast<int>(cars.size())) mark_destination(*marker);
    }
    if (count <= 1) {
      if (VehicleController* car = entry(cars, next, "cars")) {
        actions::set_control(car->game_object(), true);
        actions::point_camera(world(), car->game_object());
      }
    }
    // MoveJack is started by its name as a string, so a rename must change this text and the
    // registration below together.
    if (count == 2) invoke_later("MoveJack", kJackDelay);
  }
  // Stands outside the list test, so the trailer change starts even when there is no further
  // marker to open. Each call with count above 2 starts the routine again.
  if (count > 2) start_routine(SwitchToTrailer());
}

void ManagePosition::MoveJack() {
  if (!jack) {
    log::error("ManagePosition: the lift is gone");
    return;
  }
  Ref<ManagePosition> self = this;
  // The traffic waits for the lift to reach its height. The Ref is tested because this component
  // may be gone by then.
  tween::move_local_axis(*jack, 1, kJackHeight, kJackSeconds).on_complete([self] {
    if (self) self->send_traffic();
  });
}

void ManagePosition::send_traffic() {
  // The camera follows the second computer car, so the list needs at least two entries for the
  // view to change.
  if (GameObject* followed = entry(AICars, 1, "AICars")) actions::point_camera(world(), *followed);
  for (size_t i = 0; i < AICars.size(); ++i) {
    GameObject* car = entry(AICars, i, "AICars");
    if (!car) continue;
    // Each car gets its speed on its own; one that is gone or has no path is logged and the others
    // still start.
    if (auto* path = car->get_component<FollowWayPoints>()) path->speed = kTrafficSpeed;
    else log::error("ManagePosition: computer car " + car->path() + " has no FollowWayPoints");
  }
}

Routine ManagePosition::SwitchToTrailer() {
  co_await wait_seconds(kFlashDelay);
  actions::flash(world());
  // The second wait starts after the flash, so the objects change kFlashDelay plus kTrailerDelay
  // seconds after the start.
  co_await wait_seconds(kTrailerDelay);
  actions::trace_hand_over("SwitchToTrailer");
  actions::show_instruction(world(), "Drive the carrier truck to the port");
  actions::set_active(activatedObject.get(), true, "ManagePosition.activatedObject");
  actions::set_active(hidObjects.get(), false, "ManagePosition.hidObjects");
  actions::set_active(trailer.get(), true, "ManagePosition.trailer");
  // The trailer is activated first and then moved to its place; without a position object it stays
  // where it is.
  if (trailer && trailerPosition) actions::move_to(*trailer, *trailerPosition);
  actions::set_active(drivControls.get(), true, "ManagePosition.drivControls");
  actions::set_active(trailerContainer.get(), true, "ManagePosition.trailerContainer");
}

CY_COMPONENT(ManagePosition, "The car-loading stage: opens the next parking marker and hands over the next car.") {
  r.field("positions", &ManagePosition::positions);
  r.field("cars", &ManagePosition::cars);
  r.field("AICars", &ManagePosition::AICars);
  r.field("jack", &ManagePosition::jack);
  r.field("trailer", &ManagePosition::trailer);
  r.field("trailerContainer", &ManagePosition::trailerContainer);
  r.field("trailerPosition", &ManagePosition::trailerPosition);
  r.field("activatedObject", &ManagePosition::activatedObject);
  r.field("hidObjects", &ManagePosition::hidObjects);
  r.field("drivControls", &ManagePosition::drivControls);
  r.op("AdjuistColliders", &ManagePosition::AdjuistColliders);
  r.op("MoveJack", &ManagePosition::MoveJack);
  // List lengths are checked before the entries, and the first problem found is the one reported.
  // The component checks cover the whole of positions and AICars, not just the entries the stage
  // needs.
  r.validate([](const ManagePosition& m) -> std::string {
    if (m.positions.size() < ManagePosition::kPositionsNeeded)
      return too_short("positions", m.positions.size(), ManagePosition::kPositionsNeeded);
    if (m.cars.size() < ManagePosition::kCarsNeeded)
      return too_short("cars", m.cars.size(), ManagePosition::kCarsNeeded);
    if (m.AICars.size() < ManagePosition::kAICarsNeeded)
      return too_short("AICars", m.AICars.size(), ManagePosition::kAICarsNeeded);
    for (const auto& marker : m.positions)
      if (!marker->get_component<BoxCollider>())
        return "parking marker " + marker->path() + " in positions has no BoxCollider";
    for (const auto& car : m.AICars)
      if (!car->get_component<FollowWayPoints>())
        return "computer car " + car->path() + " in AICars has no FollowWayPoints";
    return {};
  });
}

}  // namespace cy
