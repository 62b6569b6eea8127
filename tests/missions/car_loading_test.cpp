// The car-loading stage: parking player and computer cars (ParkCar) and the stage that follows
// each parking (ManagePosition): next marker, next car, the lift, the traffic, the trailer.
#include "chain_fixture.hpp"
#include "machines/follow_way_points.hpp"
#include "missions/manage_position.hpp"
#include "missions/park_car.hpp"

namespace cy::testing {
namespace {

// Plays the car-loading stage on a small hand-built scene and checks what each parking sets off
// and when. A test either brings a car into contact with a marker, which stops the car at once and
// reports the parking 1.5 s later, or calls AdjuistColliders directly to stand for a finished
// parking. The stage counts parkings, and that count decides what follows: the second car, the
// lift and traffic, or the trailer. Timed effects are checked one frame before and one frame after
// they are due, measured from the contact or the call.
class CarLoading : public ChainFixture {
 protected:
  // Must run before a test touches stage or deck, which are null until then. With the default of
  // three markers the stage has the smallest lists the loader accepts: three positions, two cars
  // and two computer cars.
  void build(int markers = 3) {
    start(1);
    // Level 1's own car-loading stage is put away: the scene's one stage is the one built here.
    world->find("CarLoading")->set_active(false);
    GameObject& root = make("Stage");
    stage = &root.add_component<ManagePosition>();
    for (int i = 0; i < markers; ++i) {
      GameObject& m = make("Position", nullptr, {float(10 * i), 0, 0});
      // The child holds the place and heading a parked car ends on; for the first marker that is
      // (0, 1, 3), turned by 180 degrees.
      make("Pose", &m, {float(10 * i), 1, 3}).transform().set_euler({0, 180, 0});
      // Only the first marker is open at the start; each of the first two parkings opens the next
      // one.
      m.add_component<BoxCollider>().set_enabled(i == 0);
      stage->positions.push_back(m);
    }
    for (const char* name : {"Car0", "Car1"}) {
      GameObject& car = vehicle(name);
      car.tag = "Player";
      // Both cars start without control, so the handover to the second car shows up as a change.
      car.get_component<VehicleController>()->canControl = false;
      stage->cars.push_back(car.get_component<VehicleController>());
    }
    // An empty path: the traffic stands still, only its speed is watched.
    WayPoints& path = make("Path").add_component<WayPoints>();
    for (const char* name : {"Traffic0", "Traffic1"}) {
      GameObject& car = make(name);
      car.add_component<Rigidbody>();
      car.add_component<FollowWayPoints>().pathToFollow = path;
      car.add_component<ParkCar>().AI = true;
      stage->AICars.push_back(car);
    }
    stage->jack = make("Lift");
    // The hidden objects and the visible CarDeck start opposite to how the third parking leaves
    // them, so each switch can be seen.
    stage->trailer = hidden("Trailer");
    stage->trailerContainer = hidden("TrailerContainer");
    stage->trailerPosition = make("TrailerStart", nullptr, {50, 0, -20});
    stage->activatedObject = hidden("PortRoad");
    stage->hidObjects = make("CarDeck");
    stage->drivControls = hidden("DriveControls");
    deck = &make("Deck");
  }
  // Gives a car from build() what it needs to park by contact. Tests that call AdjuistColliders
  // themselves do without it.
  GameObject& player_car(GameObject& car) {
    car.add_component<ParkCar>().parent = *deck;
    return car;
  }
  // A marker is open when its collider is enabled. That is separate from being active: a used
  // marker is deactivated as a whole.
  bool open(size_t marker) { return stage->positions[marker]->get_component<BoxCollider>()->enabled(); }

  ManagePosition* stage = nullptr;
  GameObject* deck = nullptr;
};

TEST_F(CarLoading, APlayerCarStopsFlashesAndStandsOnThePoseOneAndAHalfSecondsLater) {
  build();
  GameObject& car = player_car(stage->cars[0]->game_object());
  // Control is switched on first so that losing it at the contact can be observed.
  car.get_component<VehicleController>()->canControl = true;
  car.transform().set_position({1, 0, -2});
  GameObject& marker = *stage->positions[0];
  enter(*car.get_component<ParkCar>(), marker);
  const double contact = now();
  EXPECT_FLOAT_EQ(drag(car), 200);
  EXPECT_FALSE(controlled(car));
  EXPECT_EQ(car.tag, "Untagged");
  EXPECT_EQ(car.transform().parent(), deck);
  // The car has a new parent but still stands where it touched the marker; the move to the pose
  // waits for the delay.
  EXPECT_EQ(car.transform().position(), vec3(1, 0, -2));
  EXPECT_FALSE(marker.active_self());
  EXPECT_EQ(times("flash").size(), 1u);
  // The task count, the move to the pose and the opening of the next marker all belong to the same
  // moment, 1.5 s after contact.
  at(contact, 1.5 - kFrame);
  EXPECT_EQ(tasks(), 0);
  EXPECT_FALSE(open(1));
  at(contact, 1.5 + kFrame);
  EXPECT_EQ(tasks(), 1);
  EXPECT_EQ(car.transform().position(), vec3(0, 1, 3));
  EXPECT_NEAR(car.transform().euler().y, 180, 1e-3);
  EXPECT_TRUE(open(1));
  EXPECT_EQ(stage->parkings(), 1);
  // The first parking hands control and the camera to the second car.
  EXPECT_TRUE(controlled(stage->cars[1]->game_object()));
  EXPECT_EQ(world->find_component<FollowCamera>()->anchor.get(), &stage->cars[1]->game_object());
}

TEST_F(CarLoading, ACarParksOnceAndOnlyOnPositionMarkers) {
  build();
  GameObject& car = player_car(stage->cars[0]->game_object());
  ParkCar& park = *car.get_component<ParkCar>();
  enter(park, make("Kerb"));
  // Parking clears the tag at once, so a tag that is still Player shows that the kerb was ignored.
  EXPECT_EQ(car.tag, "Player");
  enter(park, *stage->positions[0]);
  // The car is already parked here, so the second marker must stay active and the count must end
  // at 1, not 2.
  enter(park, *stage->positions[1]);
  EXPECT_TRUE(stage->positions[1]->active_self());
  advance(2);
  EXPECT_EQ(tasks(), 1);

  // This car can park but lacks the Player tag that build() gives the stage's cars, so the marker
  // stays and the drag remains 0 instead of 200.
  GameObject& untagged = vehicle("Visitor");
  untagged.add_component<ParkCar>().parent = *deck;
  enter(*untagged.get_component<ParkCar>(), *stage->positions[2]);
  EXPECT_TRUE(stage->positions[2]->active_self());
  EXPECT_FLOAT_EQ(drag(untagged), 0);
}

TEST_F(CarLoading, AComputerCarStopsWithoutAFlashAndLosesItsPath) {
  build();
  GameObject& car = *stage->AICars[0];
  // Traffic built here stands at speed 0, so it needs a speed before a stop can be proved.
  car.get_component<FollowWayPoints>()->speed = 4;
  car.transform().set_position({7, 0, 7});
  ParkCar& park = *car.get_component<ParkCar>();
  enter(park, *stage->positions[0]);
  const double contact = now();
  EXPECT_FLOAT_EQ(drag(car), 200);
  EXPECT_FLOAT_EQ(car.get_component<FollowWayPoints>()->speed, 0);
  EXPECT_TRUE(times("flash").empty());
  // The follower is still there right after contact, with its speed at 0, and is gone a frame
  // later.
  advance(kFrame);
  EXPECT_FALSE(car.get_component<FollowWayPoints>());
  at(contact, 1.5 - kFrame);
  EXPECT_EQ(car.transform().position(), vec3(7, 0, 7));
  at(contact, 1.5 + kFrame);
  EXPECT_EQ(car.transform().position(), vec3(0, 1, 3));
  EXPECT_EQ(tasks(), 1);
  // A computer car's parking counts towards the stage just as a player's does.
  EXPECT_EQ(stage->parkings(), 1);
  // A second marker finds no path follower: the car has parked.
  enter(park, *stage->positions[1]);
  EXPECT_TRUE(stage->positions[1]->active_self());
}

TEST_F(CarLoading, TheSecondParkingRaisesTheLiftAndSendsTheTraffic) {
  build();
  // Two calls at the same instant stand for two parkings, so the second one's delays can be
  // measured from now().
  stage->AdjuistColliders();
  stage->AdjuistColliders();
  const double second = now();
  EXPECT_TRUE(open(2));
  GameObject& lift = *stage->jack;
  // The lift rises from 0 to 7.8 between 2 s and 5 s after the parking; the check at 3.5 s catches
  // it on the way.
  at(second, 2 - kFrame);
  EXPECT_FLOAT_EQ(lift.transform().local_position().y, 0);
  at(second, 3.5);
  EXPECT_GT(lift.transform().local_position().y, 0);
  EXPECT_LT(lift.transform().local_position().y, 7.8f);
  for (auto& car : stage->AICars) EXPECT_FLOAT_EQ(car->get_component<FollowWayPoints>()->speed, 0);
  at(second, 5 + kFrame);
  EXPECT_FLOAT_EQ(lift.transform().local_position().y, 7.8f);
  // The traffic gets its speed only once the lift is up, and the camera moves to the second
  // computer car.
  for (auto& car : stage->AICars) EXPECT_FLOAT_EQ(car->get_component<FollowWayPoints>()->speed, 2);
  EXPECT_EQ(world->find_component<FollowCamera>()->anchor.get(), stage->AICars[1].get());
}

TEST_F(CarLoading, TheThirdParkingHandsTheTrailerOverAndAFourthStartsItAgain) {
  build();
  for (int i = 0; i < 3; ++i) stage->AdjuistColliders();
  const double third = now();
  at(third, 3.5 - kFrame);
  EXPECT_TRUE(times("flash").empty());
  at(third, 3.5 + kFrame);
  ASSERT_EQ(times("flash").size(), 1u);
  EXPECT_NEAR(times("flash")[0], third + 3.5, kFrame);
  // The flash comes 1.5 s ahead of the handover, so the trailer is still hidden here.
  EXPECT_FALSE(stage->trailer->active_self());
  at(third, 5 + kFrame);
  GameObject& trailer = *stage->trailer;
  EXPECT_TRUE(trailer.active_self());
  EXPECT_EQ(trailer.transform().position(), vec3(50, 0, -20));
  EXPECT_TRUE(stage->drivControls->active_self());
  EXPECT_TRUE(stage->trailerContainer->active_self());
  EXPECT_TRUE(stage->activatedObject->active_self());
  EXPECT_FALSE(stage->hidObjects->active_self());
  EXPECT_EQ(story(), "Drive the carrier truck to the port");

  // Moved away from its start so that the fourth parking has to bring it back to (50, 0, -20).
  trailer.transform().set_position({0, 0, 0});
  stage->AdjuistColliders();
  const double fourth = now();
  at(fourth, 5 + kFrame);
  EXPECT_EQ(trailer.transform().position(), vec3(50, 0, -20));
  // One handover for the third parking and one for the fourth, although there is no fourth marker
  // to open.
  EXPECT_EQ(events("handover").size(), 2u);
}

// The loader refuses a stage whose lists are too short for it, naming the list.
struct ShortList {
  // The list expected in the error, or null for the complete scene that must load.
  const char* field;
  // The three lists as JSON members, pasted into the ManagePosition component of the test scene.
  const char* scene_lists;
};

class ShortLists : public CarLoading, public ::testing::WithParamInterface<ShortList> {};

TEST_P(ShortLists, AreRefusedWhenTheSceneLoads) {
  start(1);
  // The other references of the stage all point to the object X, so the lists are the only thing
  // that differs between the cases.
  const std::string scene = R"({"objects": [
    {"name": "P0", "components": [{"type": "BoxCollider"}]}, {"name": "P1", "components": [{"type": "BoxCollider"}]},
    {"name": "P2", "components": [{"type": "BoxCollider"}]},
    {"name": "C0", "components": [{"type": "Rigidbody"}, {"type": "VehicleController", "wheelOffsets": [[1, 0, 1], [-1, 0, -1]]}]},
    {"name": "C1", "components": [{"type": "Rigidbody"}, {"type": "VehicleController", "wheelOffsets": [[1, 0, 1], [-1, 0, -1]]}]},
    {"name": "A0", "components": [{"type": "FollowWayPoints", "pathToFollow": "Path"}]},
    {"name": "A1", "components": [{"type": "FollowWayPoints", "pathToFollow": "Path"}]},
    {"name": "Path", "components": [{"type": "WayPoints"}]}, {"name": "X"},
    {"name": "Stage", "components": [{"type": "ManagePosition", )" +
                            std::string(GetParam().scene_lists) +
                            R"(, "jack": "X", "trailer": "X", "trailerContainer": "X", "trailerPosition": "X",
       "activatedObject": "X", "hidObjects": "X", "drivControls": "X"}]}]})";
  const std::string error = load_error(scene);
  // The complete case proves that the rest of the scene is valid, so the other refusals come from
  // the short list.
  if (!GetParam().field) {
    EXPECT_EQ(error, "");
    return;
  }
  EXPECT_THAT(error, ::testing::HasSubstr("test scene"));
  EXPECT_THAT(error, ::testing::HasSubstr("Stage"));
  EXPECT_THAT(error, ::testing::HasSubstr("ManagePosition"));
  // The match is case-sensitive, so "cars has " is not satisfied by a message about AICars.
  EXPECT_THAT(error, ::testing::HasSubstr(std::string(GetParam().field) + " has "));
}

// Each failing case is one entry below the minimum of 3, 2 and 2. The last argument names the
// tests and must cope with the null field.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShortLists,
    ::testing::Values(
        ShortList{nullptr, R"("positions": ["P0", "P1", "P2"], "cars": ["C0", "C1"], "AICars": ["A0", "A1"])"},
        ShortList{"positions", R"("positions": ["P0", "P1"], "cars": ["C0", "C1"], "AICars": ["A0", "A1"])"},
        ShortList{"cars", R"("positions": ["P0", "P1", "P2"], "cars": ["C0"], "AICars": ["A0", "A1"])"},
        ShortList{"AICars", R"("positions": ["P0", "P1", "P2"], "cars": ["C0", "C1"], "AICars": ["A0"])"}),
    [](const auto& test) { return std::string(test.param.field ? test.param.field : "Complete"); });

TEST_F(CarLoading, ListsShortenedAtRunTimeAreSkippedWithAnError) {
  build();
  capture_errors();
  // Shortened after build(), so the stage meets the missing entries while it runs. The first
  // parking wants cars[1]; the second wants AICars[1] after 5 s, which fixes the order of the two
  // errors.
  stage->cars.resize(1);
  stage->AICars.resize(1);
  stage->AdjuistColliders();
  stage->AdjuistColliders();
  advance(5.1);
  // The entry that is left still gets its speed: a missing car does not stop the rest of the step.
  EXPECT_FLOAT_EQ(stage->AICars[0]->get_component<FollowWayPoints>()->speed, 2);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("cars[1]"));
  EXPECT_THAT(errors[1], ::testing::HasSubstr("AICars[1]"));
}

}  // namespace
}  // namespace cy::testing
