// A vehicle on wheel offsets turns the objects that show its wheels (a model's wheel nodes) as
// the physics wheels turn: the same rotation a wheel object of a twin vehicle gets, with the
// object's own rest rotation kept, steering only ahead of the origin, and the objects left where
// they are placed.
#include "driving_fixture.hpp"

namespace cy::testing {
namespace {

// Two identical trucks side by side: "Twin" on wheel objects, "Truck" on wheel offsets with
// looks: one per wheel, one more axle at z = -0.6 (the rear wheels' side), and one front look
// turned half round at rest (a model's wheel mirrored for the other side).
std::string twin_trucks_scene() {
  const std::string wheels = R"([[-0.9, -0.6, 1.4], [0.9, -0.6, 1.4], [-0.9, -0.6, -1.4], [0.9, -0.6, -1.4]])";
  const std::string body =
      R"({"type": "Rigidbody", "mass": 1500, "drag": 0.05}, {"type": "BoxCollider", "size": [2, 1, 4]})";
  return R"({"objects": [)" + kGround + R"(,
    {"name": "Twin", "position": [-6, 1.2, 0], "components": [)" +
         body + R"(,
      {"type": "VehicleController", "canControl": true,
       "wheels": ["Twin/FL", "Twin/FR", "Twin/RL", "Twin/RR"]}],
     "children": [
      {"name": "FL", "position": [-0.9, -0.6, 1.4]}, {"name": "FR", "position": [0.9, -0.6, 1.4]},
      {"name": "RL", "position": [-0.9, -0.6, -1.4]}, {"name": "RR", "position": [0.9, -0.6, -1.4]}]},
    {"name": "Truck", "position": [6, 1.2, 0], "components": [)" +
         body + R"(,
      {"type": "VehicleController", "canControl": true, "wheelOffsets": )" +
         wheels + R"(,
       "wheelLooks": ["Truck/FL", "Truck/FR", "Truck/RL", "Truck/RR", "Truck/ML"]}],
     "children": [
      {"name": "FL", "position": [-0.9, -0.6, 1.4]}, {"name": "FR", "position": [0.9, -0.6, 1.4], "rotation": [0, 180, 0]},
      {"name": "RL", "position": [-0.9, -0.6, -1.4]}, {"name": "RR", "position": [0.9, -0.6, -1.4]},
      {"name": "ML", "position": [-0.9, -0.6, -0.6]}]}]})";
}

float degrees_between(const quat& a, const quat& b) {
  return glm::degrees(2.0f * std::acos(std::clamp(std::abs(glm::dot(a, b)), 0.0f, 1.0f)));
}

class WheelLooks : public Driving {
 protected:
  quat rotation(const std::string& path) { return object(path).transform().local_rotation(); }
};

TEST_F(WheelLooks, TurnAsTheWheelsOfATwinOnWheelObjectsWhileDrivingAndSteering) {
  load(twin_trucks_scene());
  settle();
  axes::set("Vertical", 1);
  seconds(1.2f);
  axes::set("Horizontal", 1);
  // Sampled often: the twins drift apart a little, so each sample is compared within a degree.
  float turned = 0;
  for (int sample = 0; sample < 8; ++sample) {
    seconds(0.15f);
    for (const char* wheel : {"FL", "RL", "RR"}) {
      SCOPED_TRACE(wheel);
      EXPECT_LT(degrees_between(rotation(std::string("Truck/") + wheel), rotation(std::string("Twin/") + wheel)), 1.0f);
    }
    // The extra axle behind the origin turns with its rear neighbour and never steers.
    EXPECT_LT(degrees_between(rotation("Truck/ML"), rotation("Twin/RL")), 1.0f);
    // The mirrored look keeps its half turn on top of the wheel's.
    const quat mirrored = rotation("Truck/FR") * glm::inverse(angle_axis(180.0f, kUp));
    EXPECT_LT(degrees_between(mirrored, rotation("Twin/FR")), 1.0f);
    turned = std::max(turned, degrees_between(rotation("Truck/RL"), quat(1, 0, 0, 0)));
  }
  EXPECT_GT(turned, 30.0f);  // the wheels did roll
  const vec3 front = object("Truck/FL").transform().right(), body = object("Truck").transform().right();
  EXPECT_GT(glm::degrees(std::acos(std::clamp(glm::dot(front, body), -1.0f, 1.0f))), 10.0f);  // and steer
  // The looks stay where they were placed on the body.
  EXPECT_EQ(object("Truck/RL").transform().local_position(), vec3(-0.9f, -0.6f, -1.4f));
}

TEST_F(WheelLooks, AreRefusedBesideWheelObjects) {
  const std::string scene = R"({"objects": [)" + kGround + R"(,
    {"name": "Truck", "position": [0, 1.2, 0], "components": [
      {"type": "Rigidbody", "mass": 1500}, {"type": "BoxCollider", "size": [2, 1, 4]},
      {"type": "VehicleController", "wheels": ["Truck/W"], "wheelLooks": ["Truck/W"]}],
     "children": [{"name": "W", "position": [0, -0.6, 1]}]}]})";
  const std::string error = load_error(scene);
  EXPECT_NE(error.find("wheelLooks"), std::string::npos) << error;
}

}  // namespace
}  // namespace cy::testing
