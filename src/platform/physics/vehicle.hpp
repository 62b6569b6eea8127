#pragma once
// The driving kit's vehicle on a rigid body: ray-cast wheels for trucks, trailers, cars and
// loaders, or a hull that floats for ships. While control is off the driver's input is ignored
// and the vehicle brakes gently.
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "platform/physics/physics_types.hpp"

class btRigidBody;

namespace cy::physics {

struct WorldCore;

struct WheelDesc {
  glm::vec3 position{0.0f};  // top of the suspension, in the body's frame
  float radius = 0.4f;
  float suspension_rest = 0.3f;  // length of the unloaded suspension below `position`
  bool steered = false;
  bool driven = false;
  bool braked = true;
};

struct WheeledDesc {
  std::vector<WheelDesc> wheels;
  float motor_acceleration = 6.0f;  // m/s^2 at full throttle from standstill
  float top_speed = 12.0f;          // m/s; the motor fades out towards it
  // m/s backwards, where it is below top_speed; infinity backs up as fast as it drives.
  float reverse_top_speed = std::numeric_limits<float>::infinity();
  float brake_deceleration = 12.0f;  // m/s^2 at full brake
  // Share of full brake while the driver has control and holds no throttle: 0 rolls on, more
  // brings the vehicle to a stop and holds it there.
  float release_brake = 0.0f;
  float max_steer_angle = 30.0f;  // degrees
  float steer_rate = 120.0f;      // degrees per second the front wheels turn
  // Above this speed (m/s) the steering lock shrinks as 1/speed, so a turn at speed stays gentle;
  // infinity keeps the full lock at every speed.
  float full_lock_speed = std::numeric_limits<float>::infinity();
  float grip = 1.5f;                   // tyre friction coefficient
  float suspension_stiffness = 40.0f;  // N/m per kilogram of the vehicle, per wheel
  float suspension_damping = 0.3f;     // fraction of critical damping
  float suspension_travel = 0.3f;      // m
  float roll_influence = 0.1f;         // 0 keeps the body from rolling in turns, 1 is full roll
};

struct BoatDesc {
  float water_height = 0.0f;
  // Hull points that ride on the water surface, in the body's frame; four corners keep the hull
  // level.
  std::vector<glm::vec3> float_points{
      {-1.0f, 0.0f, -2.0f}, {1.0f, 0.0f, -2.0f}, {-1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 2.0f}};
  float bob_frequency = 0.6f;        // Hz of the hull's bobbing
  float bob_damping = 0.7f;          // fraction of critical damping
  float thrust_acceleration = 3.0f;  // m/s^2 at full throttle
  float turn_acceleration = 0.8f;    // rad/s^2 at full rudder once moving at rudder_speed
  float rudder_speed = 3.0f;         // m/s from which the rudder has full effect
  float forward_water_drag = 0.3f;   // per second, along the hull
  float side_water_drag = 2.0f;      // per second, across the hull
  float turn_water_drag = 1.5f;      // per second, of the turn rate
};

struct VehicleDesc {
  std::variant<WheeledDesc, BoatDesc> mode = WheeledDesc{};
  bool can_control = true;
  float idle_brake = 0.3f;  // share of full brake while control is off (0 for trailers)
};

// Throttle and steer in -1..1 (steer +1 turns the nose towards +X), brake in 0..1. Throttle
// against the direction of travel brakes first, then reverses.
struct VehicleInput {
  float throttle = 0.0f;
  float steer = 0.0f;
  float brake = 0.0f;
};

struct WheelState {
  float spin_angle = 0.0f;   // degrees about the axle, growing while rolling forward
  float steer_angle = 0.0f;  // degrees about the body's up axis
  bool in_contact = false;
  glm::vec3 centre{0.0f};  // in the world
};

class Vehicle {
 public:
  virtual ~Vehicle();
  Vehicle(const Vehicle&) = delete;
  Vehicle& operator=(const Vehicle&) = delete;

  BodyId body() const { return body_; }
  void set_input(const VehicleInput& input);
  const VehicleInput& input() const { return input_; }
  void set_can_control(bool can_control) { can_control_ = can_control; }
  bool can_control() const { return can_control_; }
  // Speed along the body's +Z, m/s.
  float forward_speed() const;

  virtual std::size_t wheel_count() const { return 0; }
  // Throws PhysicsError for an index past wheel_count().
  virtual WheelState wheel(std::size_t index) const;

  // Called by the world before each step.
  virtual void before_step(float step) = 0;

 protected:
  Vehicle(WorldCore& core, BodyId body, const VehicleDesc& desc);
  // What drives the vehicle this step: the driver's input, or a gentle brake without control.
  VehicleInput effective_input() const;
  btRigidBody& rigid() const;

  WorldCore& core_;

 private:
  BodyId body_;
  VehicleInput input_;
  bool can_control_;
  float idle_brake_;
};

// Throws PhysicsError when the description is unusable (no wheels, no float points, ...).
std::unique_ptr<Vehicle> make_vehicle(WorldCore& core, BodyId body, const VehicleDesc& desc);

}  // namespace cy::physics
