/*
 * Runs the loader's part of a level as a chain of delays and tweens. Arrival at the marker either
 * completes the level or starts WaitToUnload, which leads through UnloadLoader, tipped and
 * WaitToEmpty to back_down, each started by the end of the one before. The level rules are asked
 * again at several links, because UnloadLoader can also be started by name on other levels. The
 * switch routines stand apart from this chain: each waits, activates the next machine's objects
 * and finally deactivates the loader.
 */
#include "missions/loader.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "shell/level_actions.hpp"
#include "shell/level_rules.hpp"

namespace cy {
namespace {
const vec3 kBodyDown{0, 90, 0};
const vec3 kBodyTipped{0, 90, -45};
const vec3 kDoorClosed{0, 0, 0};
const vec3 kDoorOpen{0, 0, 50};
}  // namespace

void Loader::on_start() {
  switch (rules::loader_cargo(current_level())) {
    case rules::LoaderCargo::sand:
      actions::set_active(loaderSand.get(), true, "Loader.loaderSand");
      break;
    case rules::LoaderCargo::gate:
      actions::set_active(gate.get(), true, "Loader.gate");
      break;
    case rules::LoaderCargo::furniture:
      actions::set_active(furniture.get(), true, "Loader.furniture");
      break;
    case rules::LoaderCargo::none:
      break;
  }
}

void Loader::LoaderSandUp() {
  // sandYValue is the running target height, not the sand's present one, so calls made while a
  // tween still runs add up: ten calls raise the target by 0.068. Nothing here limits it.
  sandYValue += kSandStep;
  move_sand();
}

void Loader::LoaderSandDown(float decrementValue) {
  sandYValue -= decrementValue;
  move_sand();
}

void Loader::move_sand() {
  // Axis 1 is local Y. Without a sand object the target is still kept.
  if (loaderSand) tween::move_local_axis(*loaderSand, 1, sandYValue, kSandSeconds);
}

void Loader::on_trigger_enter(const Contact& contact) {
  GameObject& marker = *contact.other;
  if (marker.tag != "Destination") return;
  // The marker goes first, so the same one cannot start the arrival twice.
  world().destroy(marker);
  actions::stop_vehicle(game_object());
  const int level = current_level();
  // This rule is tested before the sand rule and returns, so a level completed on arrival does not
  // also tip its load.
  if (rules::loader_arrival_completes_level(level)) {
    actions::complete_level(world());
    return;
  }
  if (rules::loader_tips_sand(level)) {
    actions::flash(world());
    start_routine(WaitToUnload());
  }
}

Routine Loader::WaitToUnload() {
  co_await wait_seconds(kUnloadDelay);
  actions::trace_hand_over("WaitToUnload");
  // The loader is moved into place before the body starts to tip.
  if (newPos) actions::move_to(game_object(), *newPos);
  UnloadLoader();
}

void Loader::UnloadLoader() {
  actions::set_active(unloadParticles.get(), true, "Loader.unloadParticles");
  if (trailerDoor) tween::rotate_local(*trailerDoor, kDoorOpen, kTipSeconds);
  // Without the body the chain ends here, with the particles on and the door opening; tipped and
  // the steps after it do not run.
  if (!trailer) {
    log::error("Loader: the tipping body is gone");
    return;
  }
  // The tip keeps the player's pace even while the game runs slowed down.
  Ref<Loader> self = this;
  // The callback holds a Ref and tests it, because the loader may be gone when the tween ends
  // three seconds later.
  tween::rotate_local(*trailer, kBodyTipped, kTipSeconds).real_time().on_complete([self] {
    if (self) self->tipped();
  });
}

void Loader::tipped() {
  if (unComingDig) tween::move_local_axis(*unComingDig, 1, kDigHeight, kDigSeconds);
  // On levels without the sand rule the body still tips and returns, but the load keeps its size.
  if (rules::loader_tips_sand(current_level()) && loaderSand) {
    Ref<GameObject> sand = loaderSand;
    // Shrinking takes 3 s and lowering starts after 1.5 s, so the sand vanishes about halfway
    // through the body's way down. The callback keeps its own Ref to the sand and does not need
    // the loader.
    tween::scale(*loaderSand, 0.0f, kSandShrinkSeconds).on_complete([sand] {
      if (sand) sand->set_active(false);
    });
  }
  start_routine(WaitToEmpty());
}

Routine Loader::WaitToEmpty() {
  co_await wait_seconds(kEmptyDelay);
  actions::set_active(unloadParticles.get(), false, "Loader.unloadParticles");
  if (trailerDoor) tween::rotate_local(*trailerDoor, kDoorClosed, kTipSeconds);
  if (!trailer) co_return;
  Ref<Loader> self = this;
  // Unlike the tip, this tween is not set to real time. Its end calls back_down, which completes
  // the level, so the level is not finished while the body is still up.
  tween::rotate_local(*trailer, kBodyDown, kTipSeconds).on_complete([self] {
    if (self) self->back_down();
  });
}

void Loader::back_down() {
  actions::set_active(unloadParticles.get(), false, "Loader.unloadParticles");
  // Tested again so that an unload started by name on another level does not complete that level.
  if (rules::loader_tips_sand(current_level())) actions::complete_level(world());
}

Routine Loader::WaitTocomplete() {
  co_await wait_seconds(kCompleteSeconds);
  actions::complete_level(world());
}

Routine Loader::SwitchToMobileTowerCrane() {
  co_await wait_seconds(kSwitchSeconds);
  actions::trace_hand_over("SwitchToMobileTowerCrane");
  actions::set_active(level10HideObjects.get(), false, "Loader.level10HideObjects");
  actions::set_active(level10ShowObjects.get(), true, "Loader.level10ShowObjects");
  actions::set_active(towerCraneControls.get(), true, "Loader.towerCraneControls");
  actions::show_instruction(world(), "Pick gate part one by one and place on their position");
  // Deactivating the loader comes last, once the crane's objects and controls are on and the
  // instruction is shown.
  game_object().set_active(false);
}

Routine Loader::SwitchToForklifter() {
  log::info("Switch now");
  co_await wait_seconds(kVehicleSwitchSeconds);
  actions::trace_hand_over("SwitchToForklifter");
  actions::set_active(activatedObjects.get(), true, "Loader.activatedObjects");
  // With the fork lifter gone, the instruction still changes and the loader is still deactivated.
  if (forkLifter) {
    actions::point_camera(world(), *forkLifter);
    actions::set_control(*forkLifter, true);
    actions::set_active(forkLifter->transform().child(0), true, "the fork lifter's first child");
  }
  actions::show_instruction(world(), "Unload the loader and place the salt on highlighted area in Factory");
  game_object().set_active(false);
}

Routine Loader::SwitchToExcvator() {
  co_await wait_seconds(kVehicleSwitchSeconds);
  actions::trace_hand_over("SwitchToExcvator");
  if (excvator) actions::point_camera(world(), *excvator);
  actions::set_active(excvatorControls.get(), true, "Loader.excvatorControls");
  // The loader gives up control before the excavator gets it, so the two are not driven together.
  actions::set_control(game_object(), false);
  if (excvator) actions::set_control(*excvator, true);
  actions::show_instruction(world(), "Load gravel into Mixture");
  game_object().set_active(false);
}

CY_COMPONENT(Loader,
             "The wheel loader: shows its cargo, stops at its marker, tips its load and completes some levels.") {
  r.convention("stops at a marker tagged \"Destination\"");
  r.convention("the fork lifter's first child is shown at its hand-over");
  r.field("trailer", &Loader::trailer);
  r.field("trailerDoor", &Loader::trailerDoor);
  r.field("loaderSand", &Loader::loaderSand);
  r.field("unloadParticles", &Loader::unloadParticles);
  r.field("gate", &Loader::gate);
  r.field("furniture", &Loader::furniture);
  r.field("unComingDig", &Loader::unComingDig);
  r.field("level10HideObjects", &Loader::level10HideObjects);
  r.field("level10ShowObjects", &Loader::level10ShowObjects);
  r.field("newPos", &Loader::newPos);
  r.field("towerCraneControls", &Loader::towerCraneControls);
  r.field("forkLifter", &Loader::forkLifter);
  r.field("activatedObjects", &Loader::activatedObjects);
  r.field("excvator", &Loader::excvator);
  r.field("excvatorControls", &Loader::excvatorControls);
  r.op("LoaderSandUp", &Loader::LoaderSandUp);
  r.op("LoaderSandDown", &Loader::LoaderSandDown);
  r.op("UnloadLoader", &Loader::UnloadLoader);
  r.op("WaitTocomplete", &Loader::WaitTocomplete);
  r.op("SwitchToMobileTowerCrane", &Loader::SwitchToMobileTowerCrane);
  r.op("SwitchToForklifter", &Loader::SwitchToForklifter);
  r.op("SwitchToExcvator", &Loader::SwitchToExcvator);
  // The vehicles checked here are the ones the switch routines pass to set_control.
  r.validate([](const Loader& l) -> std::string {
    if (!l.game_object().get_component<Rigidbody>() || !l.game_object().get_component<VehicleController>())
      return "the loader's object needs a Rigidbody and a VehicleController";
    if (!l.forkLifter->get_component<VehicleController>()) return "forkLifter needs a VehicleController";
    if (!l.excvator->get_component<VehicleController>()) return "excvator needs a VehicleController";
    return {};
  });
}

}  // namespace cy
