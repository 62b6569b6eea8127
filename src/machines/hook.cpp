/*
 * Trigger contacts drive a two-state cycle kept in isPick. While it is false, a touched load is
 * parented to the hook and the cranes are stopped, each with a coroutine that lifts its stop
 * again. While it is true, a touched marker takes the load, which is detached and glides to the
 * pose of the marker's first child; the end of that glide reports the task. Level rules add the
 * next target or the hand-over from crane to ship.
 */
#include "machines/hook.hpp"

#include "machines/new_ship.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "shell/level_actions.hpp"
#include "shell/level_rules.hpp"

namespace cy {
namespace {
// Half a second longer than the 1.0 s placement glide, so the load has arrived before the controls
// change.
constexpr float kHandOverSeconds = 1.5f;

void disable_box(GameObject& o) {
  if (auto* box = o.get_component<BoxCollider>()) box->set_enabled(false);
}

void hide_mesh(GameObject& o) {
  if (auto* mesh = o.get_component<MeshRenderer>()) mesh->set_enabled(false);
}
}  // namespace

void Hook::on_trigger_enter(const Contact& contact) {
  GameObject& other = *contact.other;
  if (other.tag == "PickAble" && !isPick) grab(other);
  if (other.name == "Position" && isPick) place(other);
  if (other.name == "Destroy") world().destroy(other);
}

void Hook::grab(GameObject& load) {
  const rules::SeaPortFreeze sea_port = rules::grab_freezes_sea_port_crane(current_level());
  if (first_active<CranController>(world())) {
    towerCrane->stop = true;
    start_routine(WaitToStartTowerCrane());
  }
  if (first_active<MobileTowerCrane>(world())) {
    mobileCrane->stop = true;
    start_routine(WaitToStartMobileCrane());
  }
  if (sea_port == rules::SeaPortFreeze::always ||
      (sea_port == rules::SeaPortFreeze::whenActive && first_active<SeaPortCrane>(world()))) {
    SeaPortCrane& crane = *seaPortCrane;
    crane.stop = true;
    // Commands and sliders go back to zero as well, so nothing set before the grab is still held
    // when WaitToSeaPost lifts the stop.
    crane.StateScroll = 0;
    crane.DownUpStat = 0;
    crane.ropeSlider->set_value(0);
    crane.scrollSlider->set_value(0);
    start_routine(WaitToSeaPost());
  }
  placingObject = load;
  load.tag = "Untagged";
  load.transform().set_parent(&game_object());
  // The box is switched off but stays on the load: clearance_below still reads its size to keep
  // the load off the ground.
  disable_box(load);
  isPick = true;
  // The target is read once. The 0.7 s freeze outlasts this 0.5 s glide, so the crane does not
  // carry the hook away from it meanwhile.
  tween::move(load, pickObjectPos->transform().position(), kGrabSeconds);
}

void Hook::place(GameObject& marker) {
  GameObject* target = marker.transform().child(0);
  // Returning here leaves isPick true, so the hook goes on carrying the load.
  if (!target) {
    log::error("Hook: marker " + marker.path() + " has no child to give the load its pose");
    return;
  }
  if (!placingObject) {
    log::error("Hook: the carried load is gone");
    // Without this reset the hook would still count as loaded and ignore the next load.
    isPick = false;
    return;
  }
  GameObject& load = *placingObject;
  load.transform().detach();
  const int level = current_level();
  if (rules::placement_hides_and_starts_towing(level)) {
    // The hidden load still glides, since the end of the glide reports the task.
    hide_mesh(marker);
    hide_mesh(load);
  } else {
    world().destroy(marker);
  }
  World* w = &world();
  const vec3 place_at = target->transform().position();
  tween::move(load, place_at, kPlaceSeconds);
  tween::scale(load, 1.0f, kPlaceSeconds);
  // This runs a second later, so it holds the position by value and refers to neither the hook nor
  // the marker.
  tween::rotate(load, target->transform().euler(), kPlaceSeconds).on_complete([w, place_at] {
    actions::sparkle(*w, place_at);
    actions::report_task(*w, "Load set on its place");
  });
  isPick = false;
  if (rules::placement_opens_next_mobile_target(level)) {
    if (auto* crane = first_active<MobileTowerCrane>(world())) crane->PlaceNext();
  }
  if (rules::placement_hides_and_starts_towing(level)) {
    actions::flash(world());
    start_routine(DragNOw());
  }
}

void Hook::SecondTaskAbjects() {
  actions::show_instruction(world(), "Place modules now");
  secondPlacingObjects->set_active(true);
}

Routine Hook::WaitToStartTowerCrane() {
  co_await wait_seconds(kFreezeSeconds);
  towerCrane->stop = false;
}

Routine Hook::WaitToStartMobileCrane() {
  co_await wait_seconds(kFreezeSeconds);
  mobileCrane->stop = false;
}

Routine Hook::WaitToSeaPost() {
  co_await wait_seconds(kFreezeSeconds);
  seaPortCrane->stop = false;
}

// After the placement that starts the towing (level 3): the placed wreck piece is done, the player now tows the new
// ship away.
Routine Hook::DragNOw() {
  co_await wait_seconds(kHandOverSeconds);
  NewShip* newShip = first_active<NewShip>(world());
  // Without an active NewShip the follow and the camera are skipped, while the change of controls
  // below still runs.
  if (newShip) newShip->follow = true;
  if (auto* vehicle = world().find_component<VehicleController>()) actions::release_vehicle(vehicle->game_object());
  if (newShip) actions::point_camera(world(), newShip->game_object());
  cranControls->set_active(false);
  actions::show_instruction(world(), "Now drive the ship to drag the new ship");
  driveControls->set_active(true);
  mobileTowerCrane->set_active(false);
  actions::set_control(*ship, true);
  actions::release_vehicle(*ship);
}

CY_COMPONENT(Hook, "A crane's hook: grabs loads, sets them on target markers and reports a task for each.") {
  r.convention("grabs a load tagged \"PickAble\" that touches it");
  r.convention("sets the load on a marker named \"Position\": the marker's first child is the exact pose");
  r.convention("removes an object named \"Destroy\" that it touches");
  r.field("isPick", &Hook::isPick);
  // Optional because grab fills it during play.
  r.field("placingObject", &Hook::placingObject).optional();
  r.field("pickObjectPos", &Hook::pickObjectPos);
  r.field("towerCrane", &Hook::towerCrane);
  r.field("mobileCrane", &Hook::mobileCrane);
  r.field("seaPortCrane", &Hook::seaPortCrane);
  r.field("cranControls", &Hook::cranControls);
  r.field("driveControls", &Hook::driveControls);
  r.field("mobileTowerCrane", &Hook::mobileTowerCrane);
  r.field("ship", &Hook::ship);
  r.field("secondPlacingObjects", &Hook::secondPlacingObjects);
  r.op("SecondTaskAbjects", &Hook::SecondTaskAbjects);
  r.validate([](const Hook& h) -> std::string {
    // DragNOw needs the ship only at the hand-over, so a ship lacking either part is reported here
    // instead of that late.
    if (!h.ship->get_component<VehicleController>() || !h.ship->get_component<Rigidbody>())
      return "ship needs a VehicleController and a Rigidbody on its object";
    return {};
  });
}

}  // namespace cy
