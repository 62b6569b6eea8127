// The site's dressing is solid where level 1's cars can drive: the blue car driven at full
// throttle into a fence, a lamp post, a tree, a parked van, a barrier or a bush stops against it
// instead of passing through, and a traffic cone is knocked aside.
#include "chain_fixture.hpp"
#include "platform/input/axes.hpp"

namespace cy::testing {
namespace {

struct Obstacle {
  const char* name;  // under Scenery/Site/Dressing
  vec3 from;         // where the car starts, on the ground
  float yaw;         // its heading, towards the obstacle
};

class SolidDressing : public ChainFixture, public ::testing::WithParamInterface<Obstacle> {
 protected:
  void SetUp() override {
    ChainFixture::SetUp();
    start(1, 50, true);
    world->find_component<MissionAI>()->HideBriefening();
  }
  void TearDown() override {
    axes::clear();
    ChainFixture::TearDown();
  }
  // The blue car from `from` at full throttle for four seconds; how far it got along its heading.
  float drive_into(vec3 from, float yaw) {
    GameObject& car = object("Levels/Level1/CarA");
    car.transform().set_position(from + vec3(0, 0.65f, 0));
    car.transform().set_euler({0, yaw, 0});
    car.get_component<VehicleController>()->canControl = true;
    advance(0.5);
    axes::set("Vertical", 1);
    advance(4);
    const vec3 heading(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)));
    return glm::dot(car.transform().position() - from, heading);
  }
};

constexpr float kHalfCarLength = 1.9f;

TEST_P(SolidDressing, TheCarStopsAgainstIt) {
  const Obstacle o = GetParam();
  const vec3 at = object(std::string("Scenery/Site/Dressing/") + o.name).transform().position();
  const vec3 heading(std::sin(glm::radians(o.yaw)), 0, std::cos(glm::radians(o.yaw)));
  const float obstacle_ahead = glm::dot(at - o.from, heading);
  ASSERT_GT(obstacle_ahead, 5.0f) << "the car starts in front of it";
  EXPECT_LT(drive_into(o.from, o.yaw), obstacle_ahead - kHalfCarLength + 0.3f);
}
INSTANTIATE_TEST_SUITE_P(
    Level1, SolidDressing,
    ::testing::Values(Obstacle{"FenceRun8", {25, 0, -81}, 180}, Obstacle{"LampPost14", {0, 0, -74}, 180},
                      Obstacle{"Tree37", {-12, 0, -61}, 0}, Obstacle{"ParkedVan2", {-37, 0, -46.5f}, 90},
                      Obstacle{"Barrier2", {-65, 0, -75}, -90}, Obstacle{"Bush7", {-78, 0, -79}, 180}),
    [](const ::testing::TestParamInfo<Obstacle>& param_info) { return std::string(param_info.param.name); });

TEST_F(SolidDressing, AConeIsKnockedAside) {
  GameObject& cone = object("Scenery/Site/Dressing/Cone1");
  const vec3 before = cone.transform().position();
  drive_into(before - vec3(0, 0, 7), 0);
  EXPECT_GT(glm::distance(cone.transform().position(), before), 0.5f);
}

}  // namespace
}  // namespace cy::testing
