// Level 1's blue car (the real car prefab, as the level places it) on the flat cross road: it
// answers the throttle at once, brakes to a stop when no key is held, brakes on S before it
// reverses, and backs up at a gentle, capped speed however long S is held.
#include "chain_fixture.hpp"
#include "platform/input/axes.hpp"

namespace cy::testing {
namespace {

class CarHandling : public ChainFixture {
 protected:
  void SetUp() override {
    ChainFixture::SetUp();
    start(1, 50, true);
    world->find_component<MissionAI>()->HideBriefening();
    car = &object("Levels/Level1/CarA");
    car->transform().set_position({5, 0.65f, -74});
    car->transform().set_euler({0, -90, 0});  // west along the cross road
    car->get_component<VehicleController>()->canControl = true;
    advance(1);  // settle on the springs
  }
  void TearDown() override {
    axes::clear();
    ChainFixture::TearDown();
  }

  float speed() const { return car->get_component<VehicleController>()->speed(); }
  vec3 position() const { return car->transform().position(); }
  void hold(float throttle, double seconds) {
    axes::set("Vertical", throttle);
    advance(seconds);
  }

  GameObject* car = nullptr;
};

TEST_F(CarHandling, AnswersTheThrottleAtOnce) {
  hold(1, 0.3);
  EXPECT_GT(speed(), 1.5f) << "0.3 s after W";
  hold(1, 0.7);
  EXPECT_GT(speed(), 5.0f) << "1 s after W";
}

TEST_F(CarHandling, BrakesToAStopWhenNoKeyIsHeld) {
  hold(1, 2.5);
  ASSERT_GT(speed(), 6.0f);
  const vec3 let_go = position();
  hold(0, 1.6);
  EXPECT_LT(std::abs(speed()), 0.2f) << "1.6 s after letting go";
  EXPECT_LT(glm::distance(position(), let_go), 9.0f);
  const vec3 stopped = position();
  hold(0, 2);
  EXPECT_LT(glm::distance(position(), stopped), 0.05f) << "it stays where it stopped";
}

// S against the motion is a brake: the car stops before it goes backwards, sooner than rolling.
TEST_F(CarHandling, SWhileMovingForwardBrakesFirst) {
  hold(1, 2.5);
  ASSERT_GT(speed(), 6.0f);
  axes::set("Vertical", -1);
  const double from = now();
  while (speed() > 0.3f && now() - from < 3) {
    advance(1.0 / 60);
    ASSERT_GT(speed(), -0.6f) << "reversing before it stopped, at " << now() - from << " s";
  }
  EXPECT_LT(now() - from, 1.3) << "the time S took to stop the car";
}

TEST_F(CarHandling, ReversesAtAGentleCappedSpeed) {
  hold(-1, 1.5);
  EXPECT_LT(speed(), -1.5f) << "it backs up";
  for (int second = 0; second < 6; ++second) {
    hold(-1, 1);
    EXPECT_GT(speed(), -3.3f) << "after " << second + 2.5 << " s of S";
  }
  EXPECT_LT(speed(), -2.5f) << "at the cap";
}

}  // namespace
}  // namespace cy::testing
