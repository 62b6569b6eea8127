#pragma once
// A hull that floats: springs at its float points hold them on the water surface, the water
// resists motion (little along the hull, much across it), a propeller pushes and a rudder turns
// the hull once it moves.
#include "platform/physics/vehicle.hpp"

namespace cy::physics {

class Boat : public Vehicle {
 public:
  Boat(WorldCore& core, BodyId body, const VehicleDesc& desc, const BoatDesc& boat);

  void before_step(float step) override;

 private:
  void float_on_water(float gravity);
  void resist_water(const VehicleInput& input);
  void drive(const VehicleInput& input);

  BoatDesc desc_;
};

}  // namespace cy::physics
