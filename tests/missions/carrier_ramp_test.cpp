// Level 1's car carrier: the blue car (the real car prefab) climbs the carrier's ramp onto its top
// deck at full throttle, also when it meets the ramp off its centre line or a little askew, as a
// new player's car does coming round from the cross road.
#include "chain_fixture.hpp"
#include "platform/input/axes.hpp"

namespace cy::testing {
namespace {

struct Approach {
  const char* name;
  float behind;  // m from the ramp's foot
  float offset;  // m beside the ramp's centre line, + towards +X
  float yaw;     // degrees off the ramp's line
};

class CarrierRamp : public ChainFixture, public ::testing::WithParamInterface<Approach> {
 protected:
  void TearDown() override {
    axes::clear();
    ChainFixture::TearDown();
  }
};

TEST_P(CarrierRamp, TheCarClimbsOntoTheTopDeckAtFullThrottle) {
  const Approach a = GetParam();
  start(1, 50, true);
  world->find_component<MissionAI>()->HideBriefening();
  GameObject& car = object("Levels/Level1/CarA");
  const vec3 foot = object("Levels/Level1/RampFootA").transform().position();
  car.transform().set_position({foot.x + a.offset, 0.65f, foot.z - a.behind});
  car.transform().set_euler({0, a.yaw, 0});
  advance(1);
  axes::set("Vertical", 1);
  // On the deck: 2 m past its rear end, on its surface, between its kerbs.
  const vec3 deck = object("Levels/Level1/Carrier/LiftBase/Jack").transform().position();
  const auto on_deck = [&] {
    const vec3 p = car.transform().position();
    return p.z > deck.z - 4.7f + 2 && p.y > deck.y + 0.4f && std::abs(p.x - deck.x) < 0.7f;
  };
  const double from = now();
  while (now() - from < 5 && !on_deck()) advance(1.0 / 60);
  const vec3 p = car.transform().position();
  EXPECT_TRUE(on_deck()) << "after 5 s the car stands at " << p.x << ", " << p.y << ", " << p.z;
  EXPECT_LT(now() - from, 3.5 + a.behind / 4);
}
INSTANTIATE_TEST_SUITE_P(Level1, CarrierRamp,
                         ::testing::Values(Approach{"Straight", 4, 0, 0}, Approach{"FromTheFoot", 0.5f, 0, 0},
                                           Approach{"OffToTheRight", 6, 0.9f, 0}, Approach{"OffToTheLeft", 6, -0.9f, 0},
                                           Approach{"Askew", 6, 0, 8}, Approach{"OffAndAskew", 6, -0.5f, -5}),
                         [](const ::testing::TestParamInfo<Approach>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace cy::testing
