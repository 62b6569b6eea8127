#include "missions/pick_objects.hpp"

#include "missions/chain_actions.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {

void PickObjects::on_collision_enter(const Contact& contact) {
  if (contact.other->name == "Destroyer" && chain::level() == 3) world().destroy(game_object());
}

void PickObjects::on_trigger_enter(const Contact& contact) {
  if (contact.other->name == "Position") world().destroy(*contact.other);
}

CY_COMPONENT(PickObjects) {}

}  // namespace cy
