#pragma once
// A truck on four wheel objects (optionally towing a trailer on wheel offsets) on flat ground,
// and a ship on calm water, for the driving-kit tests.
#include <cmath>
#include <string>

#include "platform/input/axes.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "scene_fixture.hpp"

namespace cy::testing {

inline const std::string kGround =
    R"({"name": "Ground", "components": [{"type": "GroundCollider", "size": [400, 1, 400], "friction": 0.8}]})";

inline std::string truck_scene(bool with_trailer = false) {
  std::string trailer_field = with_trailer ? R"(, "trailer": "Trailer", "hitch": [0, -0.3, -2.5])" : "";
  std::string trailer = with_trailer ? R"(,
    {"name": "Trailer", "position": [0, 1.2, -5.5], "components": [
      {"type": "Rigidbody", "mass": 800, "drag": 0.05}, {"type": "BoxCollider", "size": [2, 1, 4]},
      {"type": "VehicleController", "wheelOffsets": [[-0.9, -0.6, -1.4], [0.9, -0.6, -1.4], [-0.9, -0.6, 1.4], [0.9, -0.6, 1.4]]}]})"
                                     : "";
  return R"({"objects": [)" + kGround + R"(,
    {"name": "Truck", "position": [0, 1.2, 0], "components": [
      {"type": "Rigidbody", "mass": 1500, "drag": 0.05}, {"type": "BoxCollider", "size": [2, 1, 4]},
      {"type": "VehicleController", "canControl": true,
       "wheels": ["Truck/WheelFL", "Truck/WheelFR", "Truck/WheelRL", "Truck/WheelRR"])" +
         trailer_field + R"(}],
     "children": [
      {"name": "WheelFL", "position": [-0.9, -0.6, 1.4]}, {"name": "WheelFR", "position": [0.9, -0.6, 1.4]},
      {"name": "WheelRL", "position": [-0.9, -0.6, -1.4]}, {"name": "WheelRR", "position": [0.9, -0.6, -1.4]}]})" +
         trailer + "]}";
}

inline const std::string kShipScene = R"({"objects": [
  {"name": "Ship", "position": [0, 2, 0], "components": [
    {"type": "Rigidbody", "mass": 3000, "drag": 0.05}, {"type": "BoxCollider", "size": [3, 1, 6]},
    {"type": "VehicleController", "mode": "Boat", "canControl": true, "waterHeight": 0}]}]})";

class Driving : public PhysicsScene {
 protected:
  void SetUp() override { axes::clear(); }
  void TearDown() override { axes::clear(); }

  // Degrees from +Z, positive towards +X.
  float heading(const std::string& path) {
    const vec3 f = object(path).transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // Settles the vehicle on its wheels or the water before a test drives it.
  void settle() { seconds(2); }
};

}  // namespace cy::testing
