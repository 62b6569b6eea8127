#pragma once
// The steps a level takes, shared by the machines and the mission chains: stopping and releasing
// vehicles, giving and taking control, flashing the screen, instructions, reporting tasks, ending
// the level, moving objects onto poses and pointing the cameras. Each writes its trace line here or
// in the shell component it calls (`flash`, `progress`, `instruction`, `outcome`), so a step shows
// the same whoever takes it. The scene-wide shell components are looked up at the moment of use;
// when one is missing the step writes a log error naming itself and does nothing.
#include <string>

#include "platform/core/world.hpp"

namespace cy {

class FreeLookCamera;

// "The scene's X": the first component of a type that is active and enabled (components keep no
// references to scene-wide objects).
template <class T>
T* first_active(const World& world) {
  for (T* c : world.find_components<T>())
    if (c->enabled()) return c;
  return nullptr;
}

namespace actions {

// Linear drag of a stopped vehicle (comes to rest within a moment) and of a released one.
inline constexpr float kStoppedDrag = 200.0f;
inline constexpr float kReleasedDrag = 0.05f;

// Sets the linear drag of the vehicle's rigid body (on the object or above it).
void stop_vehicle(GameObject& vehicle);
void release_vehicle(GameObject& vehicle);
// The driving kit's can-control switch of the vehicle controller on the object.
void set_control(GameObject& vehicle, bool can_control);
// Makes the rigid body on the object kinematic.
void make_kinematic(GameObject& object);

// `BlinkingScreen` of the scene's GameManager (traced as "flash").
void flash(World& world);
// Writes a "handover" trace line naming the stage, as a hand-over routine begins its steps.
void trace_hand_over(const char* stage);
// `LevelComplete` and `GameOver` of the scene's GameManager.
void complete_level(World& world);
// `why` is shown on the game-over panel: what happened, in the player's words.
void lose_level(World& world, const std::string& why);
// `Progress(100)` of the scene's ProgressBar (traced as "progress"); `what` (the player's words for
// the task just done) shows under the bar, so the player sees why it rose.
void report_task(World& world, const std::string& what = {});
// The sparkle over a load just set on its place (its resting point): seen, never simulated.
void sparkle(World& world, vec3 placed_at);
// Sets `txtStory` of the level's MissionAI, then slides in its briefing panel.
void show_instruction(World& world, const std::string& text);
// Sets `txtStory` only: the text is seen whenever the briefing panel next shows.
void set_story(World& world, const std::string& text);

// World position, then world rotation of `pose`.
void move_to(GameObject& object, const GameObject& pose);
// The follow camera's anchor.
void point_camera(World& world, GameObject& target);

// The scene's free-look camera rig, or nullptr with a log error naming the step that needs it.
FreeLookCamera* free_look_camera(World& world, const char* step);

// Disables the component at once (no further contacts or calls) and destroys it at the frame's end.
void remove_component(Component& component);

// Activates or deactivates an optional object: a missing one is logged with `what` naming it.
void set_active(GameObject* object, bool active, const char* what);

}  // namespace actions
}  // namespace cy
