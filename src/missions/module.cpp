/*
 * Lays a dragged brick into the bricks line it touches. The trigger handler frees the brick from
 * the drag and from its parent, takes the Counter's count as the index of the slot to glide to,
 * and only then calls the Counter and reports the task.
 */
#include "missions/module.hpp"

#include "machines/drag_drop_object.hpp"
#include "missions/counter.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "shell/level_actions.hpp"

namespace cy {

void Module::on_trigger_enter(const Contact& contact) {
  GameObject& line = *contact.other;
  if (line.name != "BricksLine") return;
  Counter* counter = first_active<Counter>(world());
  if (!counter) {
    log::error("Module: no Counter in the scene for the bricks line");
    return;
  }
  if (auto* drag = first_active<DragDropObject>(world())) drag->gObj.reset();
  GameObject& brick = game_object();
  // With its box collider gone, the laid brick's box cannot touch the line again and be counted
  // twice.
  if (auto* box = brick.get_component<BoxCollider>()) actions::remove_component(*box);
  brick.tag = "Untagged";
  brick.transform().detach();
  // Read before Counting() is called, so the index is the count without this brick: a count of 2
  // picks child 2, the third slot.
  if (GameObject* slot = line.transform().child(static_cast<size_t>(counter->count))) {
    tween::move(brick, slot->transform().position(), kGlideSeconds);
    tween::rotate(brick, slot->transform().euler(), kGlideSeconds);
  } else {
    log::error("Module: the bricks line " + line.path() + " has no slot " + std::to_string(counter->count));
  }
  counter->Counting();
  counter->ActiveCollider();
  actions::report_task(world());
}

CY_COMPONENT(Module, "A brick the player drags; touching the bricks line lays it in the next free slot.") {
  r.convention("is laid when it touches the object named \"BricksLine\"");
}

}  // namespace cy
