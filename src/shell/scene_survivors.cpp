/*
 * Keeps the first object of a kind through scene loads and destroys the later ones, using one flag
 * for each component class.
 */
#include "shell/scene_survivors.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/system/device.hpp"
#include "shell/key_press_paused.hpp"

namespace cy {
namespace {
void first_one_survives(Component& c, bool& created) {
  if (created) {
    c.world().destroy(c.game_object());
  } else {
    c.game_object().keep_across_loads();
    created = true;
  }
}
}  // namespace

// Static, so the flags last for the whole process: a second World in it needs them set back to
// false, or its first keeper is destroyed.
bool StayAwake::created = false;
bool PersistAcrossScenes::created = false;

void StayAwake::on_create() {
  first_one_survives(*this, created);
  device::set_screen_sleep(false);
}

void PersistAcrossScenes::on_create() { first_one_survives(*this, created); }

GameObject& create_keepers(World& world) {
  GameObject& keepers = world.create("Keepers");
  keepers.add_component<StayAwake>();
  keepers.add_component<KeyPressPaused>();
  return keepers;
}

CY_COMPONENT(StayAwake, "Keeps the screen from sleeping while the game runs.") {}
CY_COMPONENT(PersistAcrossScenes, "Keeps its object alive through scene loads.") {}

}  // namespace cy
