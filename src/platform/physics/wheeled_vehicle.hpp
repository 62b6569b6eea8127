#pragma once
// A vehicle on ray-cast wheels (Bullet's raycast vehicle): springs, motor, brakes, steering and
// tyre grip. Wheel rays pass through triggers and the vehicle's own colliders.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/vehicle.hpp"

namespace cy::physics {

class WheeledVehicle : public Vehicle {
 public:
  WheeledVehicle(WorldCore& core, BodyId body, const VehicleDesc& desc, const WheeledDesc& wheeled);
  ~WheeledVehicle() override;

  std::size_t wheel_count() const override { return desc_.wheels.size(); }
  WheelState wheel(std::size_t index) const override;
  void before_step(float step) override;

 private:
  WheeledDesc desc_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  float steer_angle_ = 0.0f;  // degrees, follows the input at steer_rate
};

}  // namespace cy::physics
