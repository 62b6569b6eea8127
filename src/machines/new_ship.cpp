#include "machines/new_ship.hpp"

#include "platform/core/register.hpp"

namespace cy {

CY_COMPONENT(NewShip) {
  r.field("folowPoint", &NewShip::folowPoint);
  r.field("follow", &NewShip::follow);
}

}  // namespace cy
