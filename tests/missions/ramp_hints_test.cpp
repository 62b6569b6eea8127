// Level 1's hints follow where the blue car really is: "Drive up the ramp" comes once the car is
// at the ramp's foot, not while it drives past the carrier on the ground beside the ramp, and the
// top deck's marker and hint take only a car that is up on the deck.
#include "chain_fixture.hpp"
#include "platform/input/axes.hpp"
#include "shell/tutorial.hpp"

namespace cy::testing {
namespace {

class RampHints : public ChainFixture {
 protected:
  void SetUp() override {
    ChainFixture::SetUp();
    start(1, 50, true);
    world->find_component<MissionAI>()->HideBriefening();
    tutorial = world->find_component<Tutorial>();
    ASSERT_TRUE(tutorial);
  }
  void TearDown() override {
    axes::clear();
    ChainFixture::TearDown();
  }
  // The blue car from `x` on the cross road straight north at full throttle for `seconds`.
  void drive_north(float x, double seconds) {
    GameObject& car = object("Levels/Level1/CarA");
    car.transform().set_position({x, 0.65f, -75});
    car.transform().set_euler({0, 0, 0});
    advance(0.5);
    axes::set("Vertical", 1);
    advance(seconds);
    axes::set("Vertical", 0);
  }
  Tutorial* tutorial = nullptr;
};

// Step 0 is moving off, step 1 reaching the ramp's foot, step 2 the front of the top deck.
TEST_F(RampHints, ACarBesideTheRampGetsNoRampHint) {
  const float ramp_x = object("Levels/Level1/Carrier/Ramp").transform().position().x;
  drive_north(ramp_x - 4.2f, 4.5);
  const vec3 p = object("Levels/Level1/CarA").transform().position();
  ASSERT_GT(p.z, -50) << "the car drove past the ramp's foot, beside the carrier";
  ASSERT_LT(p.y, 1) << "on the ground";
  EXPECT_EQ(tutorial->current_step(), 1) << "moved off, but never at the ramp";
}

// A new player's drive from the blue car's start: off to the north-east, a turn left onto the road
// a little west of the ramp, and on along the carrier's side.
TEST_F(RampHints, ACarDrivenPastTheCarrierOnTheGroundNeitherGetsTheHintsNorParks) {
  const auto hold = [&](float throttle, float steer, double seconds) {
    axes::set("Vertical", throttle);
    axes::set("Horizontal", steer);
    advance(seconds);
  };
  advance(0.5);
  hold(1, 0, 1.1);
  hold(1, -1, 0.7);
  hold(1, 0, 0.9);
  hold(1, 1, 0.2);
  hold(1, 0, 1.5);
  const vec3 p = object("Levels/Level1/CarA").transform().position();
  ASSERT_GT(p.z, -52) << "alongside the carrier";
  ASSERT_LT(p.y, 1) << "on the ground";
  hold(0, 0, 3);
  EXPECT_EQ(tutorial->current_step(), 1) << "moved off, but never at the ramp or on the deck";
  EXPECT_EQ(tasks(), 0) << "parked from the ground";
}

TEST_F(RampHints, ACarUpTheRampGetsEachHintInTurn) {
  const float ramp_x = object("Levels/Level1/Carrier/Ramp").transform().position().x;
  drive_north(ramp_x, 1.2);
  EXPECT_EQ(tutorial->current_step(), 1) << "moved off, not yet at the ramp";
  axes::set("Vertical", 1);
  advance(1.5);
  EXPECT_EQ(tutorial->current_step(), 2) << "at the ramp's foot";
  advance(4);
  EXPECT_EQ(tutorial->current_step(), 3) << "at the front of the top deck";
  advance(2);
  EXPECT_EQ(tasks(), 1) << "parked on the front marker";
}

}  // namespace
}  // namespace cy::testing
