/*
 * Registers the towed ship's marker and the follow flag that Hook::DragNOw sets.
 */
#include "machines/new_ship.hpp"

#include "platform/core/register.hpp"

namespace cy {

CY_COMPONENT(NewShip, "The towed ship: once told to follow, it keeps to its marker every frame.") {
  r.field("folowPoint", &NewShip::folowPoint);
  r.field("follow", &NewShip::follow);
}

}  // namespace cy
