/*
 * Implements the level steps as free functions that keep no state between calls. A step that needs
 * a component looks it up when called, acts on it, and logs an error and returns if it is absent,
 * so the calling routine carries on. Shell components and cameras are found through scene_wide,
 * while those of a vehicle or load come from the object passed in.
 */
#include "shell/level_actions.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/trace.hpp"
#include "platform/scene/effects.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "shell/game_manager.hpp"
#include "shell/mission_ai.hpp"
#include "shell/progress_bar.hpp"

namespace cy::actions {
namespace {

// Takes the first active and enabled match, so a disabled component counts as missing. The step's
// name opens the log sentence: "level action: flashing the screen needs an active component of its
// kind in the scene".
template <class T>
T* scene_wide(World& world, const char* step) {
  T* found = first_active<T>(world);
  if (!found) {
    std::string message = "level action: ";
    message.append(step).append(" needs an active component of its kind in the scene");
    log::error(message);
  }
  return found;
}

// Searches upwards from the object, so a child of the rigid body's object may be passed.
// set_control and make_kinematic look on the object itself only.
void set_drag(GameObject& vehicle, float drag) {
  if (auto* body = vehicle.get_component_in_parent<Rigidbody>()) body->drag = drag;
  else log::error("level action: vehicle " + vehicle.path() + " has no Rigidbody to stop or release");
}

}  // namespace

void stop_vehicle(GameObject& vehicle) { set_drag(vehicle, kStoppedDrag); }
void release_vehicle(GameObject& vehicle) { set_drag(vehicle, kReleasedDrag); }

void set_control(GameObject& vehicle, bool can_control) {
  if (auto* controller = vehicle.get_component<VehicleController>()) controller->canControl = can_control;
  else log::error("level action: " + vehicle.path() + " has no VehicleController to give or take control");
}

void make_kinematic(GameObject& object) {
  if (auto* body = object.get_component<Rigidbody>()) body->isKinematic = true;
  else log::error("level action: " + object.path() + " has no Rigidbody to make kinematic");
}

void flash(World& world) {
  // Traced before the lookup, so the line is written even if no GameManager is found.
  trace::event("flash", nullptr);
  if (auto* gm = scene_wide<GameManager>(world, "flashing the screen")) gm->BlinkingScreen();
}

void trace_hand_over(const char* stage) { trace::event("handover", {{"stage", stage}}); }

void complete_level(World& world) {
  if (auto* gm = scene_wide<GameManager>(world, "completing the level")) gm->LevelComplete();
}

void lose_level(World& world, const std::string& why) {
  if (auto* gm = scene_wide<GameManager>(world, "losing the level")) gm->GameOverBecause(why);
}

void report_task(World& world, const std::string& what) {
  auto* bar = scene_wide<ProgressBar>(world, "reporting a task");
  if (!bar) return;
  // A task without words goes to Progress, so TaskDone is not handed an empty text.
  if (what.empty()) bar->Progress(100);
  else bar->TaskDone(what);
}

void sparkle(World& world, vec3 placed_at) {
  // Raised by 0.5 on y: a load resting at (2, 0, 5) gets its burst at (2, 0.5, 5).
  effects::burst(world, effects::Kind::sparkle, placed_at + vec3(0, 0.5f, 0), 1.5f);
}

void show_instruction(World& world, const std::string& text) {
  if (auto* mission = scene_wide<MissionAI>(world, "showing an instruction")) mission->ShowInstruction(text);
}

void set_story(World& world, const std::string& text) {
  if (auto* mission = scene_wide<MissionAI>(world, "setting the story")) {
    // The text goes straight into the label without ShowInstruction, so the trace line has to be
    // written here.
    mission->txtStory->text = text;
    trace::event("instruction", {{"text", text}});
  }
}

void move_to(GameObject& object, const GameObject& pose) {
  object.transform().set_position(pose.transform().position());
  object.transform().set_rotation(pose.transform().rotation());
}

void point_camera(World& world, GameObject& target) {
  if (auto* camera = scene_wide<FollowCamera>(world, "pointing the follow camera")) camera->set_anchor(&target);
}

FreeLookCamera* free_look_camera(World& world, const char* step) { return scene_wide<FreeLookCamera>(world, step); }

void remove_component(Component& component) {
  // Switched off explicitly because destruction waits for the end of the frame, and until then the
  // component would still be called.
  component.set_enabled(false);
  component.world().destroy(component);
}

void set_active(GameObject* object, bool active, const char* what) {
  if (object) object->set_active(active);
  else log::error(std::string("level action: ") + what + " is gone");
}

}  // namespace cy::actions
