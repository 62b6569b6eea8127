#pragma once
// The driving kit's vehicle controller: trucks, trailers, cars, the loader, the pallet jack, the
// excavator, the mobile crane's chassis and the ship. While `canControl` is off the vehicle
// ignores the driver's input.
#include "platform/core/component.hpp"

namespace cy {

class VehicleController : public Component {
 public:
  bool canControl = false;
};

}  // namespace cy
