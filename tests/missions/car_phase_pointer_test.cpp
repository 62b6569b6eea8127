// Level 1's pointer to the next objective in each phase: the blue car's marker, then the white
// car's, nothing while the computer car loads itself, then the port for the carrier truck.
#include "chain_fixture.hpp"
#include "missions/manage_position.hpp"
#include "missions/park_car.hpp"
#include "shell/objective_guide.hpp"

namespace cy::testing {
namespace {

class CarPhasePointer : public ChainFixture {
 protected:
  void SetUp() override {
    ChainFixture::SetUp();
    start(1);
    world->find_component<MissionAI>()->HideBriefening();
    advance(0.5);
  }
  const std::string level = "Levels/Level1/";
  const std::string deck = level + "Carrier/LiftBase/Jack/";

  bool pointer_shown() { return world->find_component<ObjectiveGuide>()->pointer->active_self(); }
  // Where the pointer's beacon stands, on the ground plane; it fails the test when hidden.
  vec2 beacon() {
    GameObject* beacon = world->find("ObjectiveBeacon");
    if (!beacon) {
      ADD_FAILURE() << "no beacon shown at " << now() << " s";
      return vec2(0);
    }
    const vec3 p = beacon->transform().position();
    return {p.x, p.z};
  }
  vec2 ground(const std::string& path) {
    const vec3 p = object(path).transform().position();
    return {p.x, p.z};
  }
  // A car drives into its marker: ParkCar takes over, and 1.5 s later the stage moves on.
  void park(const std::string& car, const std::string& marker) {
    enter(*object(level + car).get_component<ParkCar>(), object(marker));
    advance(ParkCar::kParkSeconds + 0.1);
  }
};

TEST_F(CarPhasePointer, PointsToTheMarkerOfTheCarInHandThenToThePort) {
  ASSERT_TRUE(pointer_shown()) << "the blue car's phase";
  EXPECT_LT(glm::distance(beacon(), ground(deck + "Position[0]")), 0.01f);

  park("CarA", deck + "Position[0]");
  ASSERT_TRUE(pointer_shown()) << "the white car's phase";
  EXPECT_LT(glm::distance(beacon(), ground(deck + "Position[1]")), 0.01f);

  park("CarB", deck + "Position[1]");
  advance(ManagePosition::kJackDelay + ManagePosition::kJackSeconds + 0.5);
  EXPECT_FALSE(pointer_shown()) << "the computer car drives itself";

  park("Carrier/CarC", level + "Carrier/Position");
  advance(ManagePosition::kFlashDelay + ManagePosition::kTrailerDelay + 0.5);
  ASSERT_TRUE(pointer_shown()) << "the carrier truck's phase";
  EXPECT_LT(glm::distance(beacon(), ground(level + "PortRun/Destination")), 0.01f);
}

}  // namespace
}  // namespace cy::testing
