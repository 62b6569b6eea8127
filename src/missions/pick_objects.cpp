/*
 * Destroys objects on contact. Entering a trigger named "Position" destroys that marker, while
 * colliding with "Destroyer" destroys the load itself, provided the rule of the current level says
 * so. The two handlers share no state.
 */
#include "missions/pick_objects.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "shell/level_rules.hpp"

namespace cy {

void PickObjects::on_collision_enter(const Contact& contact) {
  if (contact.other->name == "Destroyer" && rules::destroyer_removes_loads(current_level()))
    world().destroy(game_object());
}

void PickObjects::on_trigger_enter(const Contact& contact) {
  if (contact.other->name == "Position") world().destroy(*contact.other);
}

CY_COMPONENT(PickObjects,
             "A load that removes the target marker it enters (and, in some levels, itself on a \"Destroyer\").") {
  r.convention("removes a marker named \"Position\" that it enters");
  r.convention("an object named \"Destroyer\" removes it in the levels with that rule");
}

}  // namespace cy
