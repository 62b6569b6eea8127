// The briefing card covers the place where the player works: the vehicle the player has been
// given does not move while the card is up. A push on the driving controls closes the card and the
// vehicle answers from then on; a key still held when a new card comes leaves that card standing.
#include "chain_fixture.hpp"
#include "platform/input/axes.hpp"

namespace cy::testing {
namespace {

class BriefingHold : public ChainFixture {
 protected:
  void TearDown() override {
    axes::clear();
    ChainFixture::TearDown();
  }
  bool card_up() { return world->find_component<MissionAI>()->missionPanel->active_in_hierarchy(); }
  float moved(const vec3& from) { return glm::length(car->transform().position() - from); }
  GameObject* car = nullptr;
};

TEST_F(BriefingHold, PushingTheThrottleClosesTheCardAndTheCarDrivesOnlyAfterIt) {
  start(1, 50, true);
  car = &object("Levels/Level1/CarA");
  advance(1);
  ASSERT_TRUE(card_up());
  const vec3 parked = car->transform().position();
  axes::set("Vertical", 1);
  advance(0.7);
  EXPECT_FALSE(card_up()) << "the card stayed over the road";
  advance(2);
  EXPECT_GT(moved(parked), 3.0f);

  // A new instruction while the key is still held: the card stays and the car is held.
  world->find_component<MissionAI>()->ShowInstruction("Next");
  advance(4);  // it brakes to a stop
  const vec3 held = car->transform().position();
  advance(1);
  EXPECT_TRUE(card_up());
  EXPECT_LT(moved(held), 0.05f) << "the car drove under the card";
  // Letting go and pushing again closes it.
  axes::set("Vertical", 0);
  advance(0.1);
  axes::set("Vertical", 1);
  advance(0.7);
  EXPECT_FALSE(card_up());
}

}  // namespace
}  // namespace cy::testing
