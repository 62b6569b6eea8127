#pragma once
// The driving kit's vehicle controller: trucks, trailers, cars, the loader, the pallet jack, the
// excavator, the mobile crane's chassis and the ship. The object carries a Rigidbody; wheeled
// vehicles ride on ray-cast wheels (child objects or offsets), boats float at the water height.
// While `canControl` is on the vehicle reads throttle and steering from the rig's axes (and, with
// `releaseBrake`, brakes to a stop while no throttle is held); while off it ignores the driver's
// input and brakes gently. A trailer named by `trailer` hangs on a point
// joint at `hitch` and rolls freely. The vehicle is built from these fields when it becomes
// active; `canControl` and the axis names are read every step.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/input/axis_name.hpp"
#include "platform/physics/vehicle.hpp"

namespace cy {

enum class VehicleMode { wheeled, boat };

class VehicleController : public Component {
 public:
  bool canControl = false;
  VehicleMode mode = VehicleMode::wheeled;
  AxisName throttleAxis = "Vertical";
  AxisName steerAxis = "Horizontal";
  float idleBrake = 0.3f;  // share of full brake while control is off

  // Wheeled mode. Wheels ahead of the object's origin steer; the rear ones drive unless
  // `allWheelDrive`. Wheel objects mark each wheel's centre at rest and are turned to show it.
  std::vector<Ref<GameObject>> wheels;
  std::vector<vec3> wheelOffsets;  // wheel centres in the object's frame, when there are no wheel objects
  // With wheelOffsets: objects that only show wheels (a model's wheel nodes). Each stays where it
  // is placed and turns with the spin of the wheel nearest to it, and with its steering when it
  // sits ahead of the object's origin, as steered wheels do; an axle more than the physics has
  // turns with its neighbour.
  std::vector<Ref<GameObject>> wheelLooks;
  bool allWheelDrive = false;
  float wheelRadius = 0.45f;
  float motorAcceleration = 4.0f;  // m/s^2 at full throttle from standstill
  float topSpeed = 14.0f;          // m/s
  float reverseSpeed = 0;          // m/s, the top speed backwards; 0: topSpeed
  float brakeDeceleration = 9.0f;  // m/s^2
  float releaseBrake = 0;          // share of full brake while no throttle is held; 0 rolls on
  float maxSteerAngle = 32.0f;     // degrees
  float steerRate = 90.0f;         // degrees per second
  float fullLockSpeed = 5.0f;      // m/s; faster, the lock shrinks as 1/speed
  float grip = 1.5f;
  float suspensionRest = 0.35f;  // m of unloaded spring above each wheel centre
  float suspensionStiffness = 40.0f;
  float suspensionDamping = 0.3f;
  float suspensionTravel = 0.3f;

  // Boat mode. Without float points the hull floats on the corners of its box collider.
  float waterHeight = 0;
  float push = 3.0f;    // m/s^2 at full throttle
  float rudder = 0.8f;  // rad/s^2 at full rudder once under way
  std::vector<vec3> floatPoints;

  // Towing.
  Ref<GameObject> trailer;  // may be empty
  vec3 hitch{0, 0, -3};     // joint point in this object's frame

  void on_enable() override;
  void on_disable() override;

  // The can-control switch as a scene operation: a scene event hands a vehicle over or takes it away.
  void set_can_control(bool on) { canControl = on; }

  // Speed along the object's forward axis in m/s (0 before the vehicle exists).
  float speed() const;

 private:
  friend class PhysicsSystem;
  // The physics description; `towed` vehicles roll without the idle brake.
  physics::VehicleDesc describe(bool towed) const;
  physics::VehicleInput driver_input() const;
  // Turns and places the wheel objects as the physics wheels stand.
  void show_wheels(const physics::Vehicle& vehicle);
  void turn_wheel_looks(const physics::Vehicle& vehicle);

  std::vector<quat> wheel_rest_rotations_;
  struct WheelLook {
    std::size_t wheel = 0;  // the physics wheel it follows
    bool steered = false;
    quat rest{1, 0, 0, 0};
  };
  std::vector<WheelLook> wheel_looks_;  // worked out on the first showing
};

}  // namespace cy
