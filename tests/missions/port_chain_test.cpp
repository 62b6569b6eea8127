// The port chain: the ship's arrival and its hand-overs in levels 3 and 9, the truck-and-trailer's
// arrival and its crane hand-over in levels 2, 4, 6 and 8.
#include "chain_fixture.hpp"
#include "missions/ship.hpp"
#include "missions/trailer.hpp"

namespace cy::testing {
namespace {

// Gives a Ship component stand-alone objects for all it switches, moves or removes. What a
// hand-over should show starts hidden and what it should take away starts shown, so every change
// can be seen.
class ShipChain : public ChainFixture {
 protected:
  void build(int level) {
    start(level);
    GameObject& s = vehicle("Ship", {0, 0, 0});
    ship = &s.add_component<Ship>();
    ship->containers = hidden("FixtureContainers");
    ship->active = hidden("FixtureUnloadArea");
    ship->hide = make("Scaffold");
    ship->craneControls = hidden("FixtureCraneControls");
    ship->crane = hidden("FixturePortCrane");
    ship->cranePositoin = make("CranePlace", nullptr, {30, 0, 5});
    ship->cranePositoin->transform().set_euler({0, 90, 0});
    ship->dragRope = hidden("Chain");
    ship->driveControls = make("FixtureDriveControls");
    ship->shipNewPos = make("ShipNewPos", nullptr, {-10, 0, 40});
    ship->newDestination = hidden("NextDestination");
    ship->cameNewTarget = make("CameraTarget");
    ship->mobileCranControls = hidden("FixtureMobileCraneControls");
    ship->active1 = hidden("ChainStage");
    ship->hid1e = make("Wreck");
    GameObject& crane = vehicle("MobileCrane");
    // The mobile crane starts parked: no control, and a drag of 200, the same value that an
    // arrival gives the ship. Level 3 must undo both.
    crane.get_component<VehicleController>()->canControl = false;
    crane.get_component<Rigidbody>()->drag = 200;
    ship->mobileCran = crane;
    marker = &tagged("Quay", "Destination");
    world->frame(1.0f / 60);  // the ship's first frame
  }
  Ship* ship = nullptr;
  GameObject* marker = nullptr;
};

// The contact itself reports the task, stops the ship and flashes; the hand-over follows 1.5 s
// later and removes the ship and the scaffold.
TEST_F(ShipChain, LevelNineHandsTheShipOverToTheUnloadingCrane) {
  build(9);
  GameObject& s = ship->game_object();
  EXPECT_TRUE(ship->containers->active_self());
  // These Refs are taken before the contact because `s` and the `ship` pointer are no longer
  // usable once the ship is destroyed.
  Ref<GameObject> ship_object = s, scaffold = ship->hide, quay = marker;
  enter(*ship, *marker);
  const double arrival = now();
  EXPECT_EQ(tasks(), 1);
  EXPECT_FLOAT_EQ(drag(s), 200);
  EXPECT_FALSE(controlled(s));
  ASSERT_EQ(times("flash").size(), 1u);
  advance(kFrame);
  EXPECT_FALSE(quay);

  at(arrival, 1.5 - kFrame);
  // The ship still exists one frame before the hand-over, so its fields may be read here but not
  // after the next step.
  EXPECT_FALSE(ship->crane->active_self());
  EXPECT_TRUE(ship->driveControls->active_self());
  at(arrival, 1.5 + kFrame);
  // The Ship component is gone with its object, so everything from here on is looked up by name.
  // Finding a name also shows that the object is active, since find() passes over hidden ones.
  GameObject& crane = *world->find("FixturePortCrane");
  EXPECT_TRUE(world->find("FixtureCraneControls"));
  EXPECT_TRUE(world->find("FixtureUnloadArea"));
  EXPECT_FALSE(world->find("FixtureDriveControls"));
  EXPECT_EQ(crane.transform().position(), vec3(30, 0, 5));
  EXPECT_NEAR(crane.transform().euler().y, 90, 1e-3);
  EXPECT_FALSE(ship_object);
  EXPECT_FALSE(scaffold);
  EXPECT_EQ(story(), "Unload the ship, pick containers and place on the highlighted area");
  ASSERT_EQ(events("handover").size(), 1u);
  EXPECT_NEAR(events("handover")[0].t, arrival + 1.5, kFrame);
  // The hand-over must not report a second task on top of the arrival's.
  EXPECT_EQ(tasks(), 1);
}

// Unlike in level 9 the ship survives, so its fields stay readable after the hand-over. It is
// moved aside and kept stopped, while control and a low drag of 0.05 pass to the mobile crane.
TEST_F(ShipChain, LevelThreeStartsTheChainStageWithTheMobileCrane) {
  build(3);
  GameObject& s = ship->game_object();
  EXPECT_FALSE(ship->containers->active_self());
  enter(*ship, *marker);
  const double arrival = now();
  EXPECT_EQ(times("flash").size(), 1u);
  at(arrival, 1.5 - kFrame);
  EXPECT_FALSE(ship->dragRope->active_self());
  at(arrival, 1.5 + kFrame);
  EXPECT_FLOAT_EQ(drag(s), 200);
  EXPECT_FALSE(controlled(s));
  EXPECT_TRUE(controlled(*ship->mobileCran));
  EXPECT_FLOAT_EQ(drag(*ship->mobileCran), 0.05f);
  // The drive controls stay on because the player goes on driving, now with the mobile crane.
  EXPECT_TRUE(ship->driveControls->active_self());
  EXPECT_TRUE(ship->mobileCranControls->active_self());
  EXPECT_TRUE(ship->active1->active_self());
  // The wreck is only switched off, not destroyed, so it can still be asked for its state.
  EXPECT_FALSE(ship->hid1e->active_self());
  EXPECT_TRUE(ship->newDestination->active_self());
  EXPECT_TRUE(ship->dragRope->active_self());
  EXPECT_EQ(s.transform().position(), vec3(-10, 0, 40));
  EXPECT_EQ(world->find_component<FollowCamera>()->anchor.get(), ship->cameNewTarget.get());
  EXPECT_EQ(story(), "Attach the chain by the help of crane");
}

// Level 7 has the arrival but no hand-over. Waiting 3 s, twice the usual 1.5 s delay, shows that
// none comes late.
TEST_F(ShipChain, LevelSevenShowsTheCargoAndArrivalOnlyReportsAndStops) {
  build(7);
  EXPECT_TRUE(ship->containers->active_self());
  const std::string before = story();
  enter(*ship, *marker);
  advance(3);
  EXPECT_EQ(tasks(), 1);
  EXPECT_FLOAT_EQ(drag(ship->game_object()), 200);
  EXPECT_TRUE(times("flash").empty());
  EXPECT_TRUE(events("handover").empty());
  EXPECT_EQ(story(), before);
  EXPECT_TRUE(world->find("Ship"));
}

TEST_F(ShipChain, TouchingADestroyObjectRemovesItInEveryState) {
  build(9);
  GameObject& junk = make("Destroy");
  Ref<GameObject> first = junk;
  enter(*ship, junk);
  advance(kFrame);
  EXPECT_FALSE(first);
  // The second object is touched after the arrival, while the hand-over is still pending; the
  // removal must work then too and must not count as a task.
  enter(*ship, *marker);
  Ref<GameObject> second = make("Destroy");
  enter(*ship, *second);
  advance(kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(tasks(), 1);
}

class TrailerChain : public ChainFixture {
 protected:
  void build(int level) {
    start(level);
    GameObject& truck = vehicle("Truck");
    trailer = &truck.add_component<Trailer>();
    GameObject& body = vehicle("FixtureTrailerBody");
    // The trailer body is an object of its own and not a child of the truck, so it outlives the
    // truck's removal.
    trailer->trailerRigid = body;
    trailer->shipModules = hidden("FixtureShipModules");
    trailer->container = hidden("FixtureContainer");
    trailer->shipBuilding = hidden("FixtureShipBuilding");
    trailer->towerCranControls = hidden("FixtureTowerCraneControls");
    trailer->driveControlse = make("FixtureDriveControls");
    trailer->seaportShipControls = hidden("FixtureSeaPortControls");
    marker = &tagged("Site", "Destination");
    // The loads are a child of the marker and would be destroyed with it unless the hand-over
    // detaches them first. They start hidden, so finding them later also proves that they were
    // switched on.
    loads = &make("FixtureLoads", marker, {4, 0, 2});
    loads->set_active(false);
    // The cargo of the level is shown in the truck's first frame, so that frame has to run before
    // a test looks at it.
    world->frame(1.0f / 60);
  }
  Trailer* trailer = nullptr;
  GameObject* marker = nullptr;
  GameObject* loads = nullptr;
};

struct TrailerCase {
  int level;
  const char* cargo;  // shown from the first frame, or nullptr
  const char* panel;  // the crane panel of the hand-over, or nullptr for a plain stop
};

class TrailerLevels : public TrailerChain, public ::testing::WithParamInterface<TrailerCase> {};

// Every level stops the truck and reports one task. Only rows with a panel also flash and, 1.5 s
// later, replace the truck and the marker with a crane panel.
TEST_P(TrailerLevels, StopsAtTheMarkerAndHandsOverOnlyInTheCraneLevels) {
  const TrailerCase c = GetParam();
  build(c.level);
  // Checks all three cargo objects in each level, so a wrong one being shown fails as well as a
  // missing one. With no cargo in the row, all three must stay hidden.
  for (const char* cargo : {"FixtureShipModules", "FixtureContainer", "FixtureShipBuilding"})
    EXPECT_EQ(world->find(cargo) != nullptr, c.cargo && std::string(c.cargo) == cargo) << cargo;
  GameObject& truck = trailer->game_object();
  Ref<GameObject> truck_ref = truck, marker_ref = marker;
  enter(*trailer, *marker);
  const double arrival = now();
  EXPECT_EQ(tasks(), 1);
  EXPECT_FLOAT_EQ(drag(truck), 200);
  // The drive controls go at the contact itself, even in levels where no crane takes over.
  EXPECT_FALSE(world->find("FixtureDriveControls"));
  EXPECT_EQ(times("flash").size(), c.panel ? 1u : 0u);
  at(arrival, 1.5 + kFrame);
  // In a plain stop the truck and marker must still be there after the delay, and the checks below
  // do not apply.
  if (!c.panel) {
    EXPECT_TRUE(truck_ref);
    EXPECT_TRUE(marker_ref);
    EXPECT_FALSE(world->find("FixtureTowerCraneControls") || world->find("FixtureSeaPortControls"));
    return;
  }
  EXPECT_FALSE(truck_ref);
  EXPECT_FALSE(marker_ref);
  EXPECT_TRUE(world->find(c.panel));
  // A sea port level must not open the tower crane's panel as well.
  EXPECT_EQ(world->find("FixtureTowerCraneControls") != nullptr, std::string(c.panel) == "FixtureTowerCraneControls");
  EXPECT_EQ(story(), "Pick modules and place on highlighted area");
  // The loads stay behind as a root object where they stood.
  GameObject* left = world->find("FixtureLoads");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->transform().parent(), nullptr);
  EXPECT_EQ(left->transform().position(), vec3(4, 0, 2));
  // With the truck gone nothing pulls the trailer body any more; being kinematic, it is not moved
  // by forces.
  EXPECT_TRUE(world->find("FixtureTrailerBody")->get_component<Rigidbody>()->isKinematic);
}

// Cargo and panel are independent: level 8 opens a crane panel without showing any cargo. Levels 2
// and 4 use the tower crane, 6 and 8 the sea port.
INSTANTIATE_TEST_SUITE_P(Levels, TrailerLevels,
                         ::testing::Values(TrailerCase{1, nullptr, nullptr},
                                           TrailerCase{2, "FixtureShipModules", "FixtureTowerCraneControls"},
                                           TrailerCase{3, nullptr, nullptr},
                                           TrailerCase{4, "FixtureShipBuilding", "FixtureTowerCraneControls"},
                                           TrailerCase{5, nullptr, nullptr},
                                           TrailerCase{6, "FixtureContainer", "FixtureSeaPortControls"},
                                           TrailerCase{7, nullptr, nullptr},
                                           TrailerCase{8, nullptr, "FixtureSeaPortControls"},
                                           TrailerCase{9, nullptr, nullptr}, TrailerCase{10, nullptr, nullptr}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

// The Destination tag takes precedence over the name: the same name loses the level without the
// tag and counts as an arrival with it.
TEST_F(TrailerChain, WaterLosesTheLevelButADestinationNamedWaterDoesNot) {
  build(4);
  GameObject& water = make("Water");
  enter(*trailer, water);
  EXPECT_TRUE(gm->over());

  build(4);
  GameObject& odd = tagged("Water", "Destination");
  enter(*trailer, odd);
  EXPECT_FALSE(gm->over());
  EXPECT_EQ(tasks(), 1);
}

// Nothing remembers an earlier arrival, so two contacts give two tasks. Level 5 is used because no
// hand-over there removes the truck.
TEST_F(TrailerChain, EveryDestinationContactReportsAFurtherTask) {
  build(5);
  enter(*trailer, *marker);
  enter(*trailer, tagged("Second", "Destination"));
  EXPECT_EQ(tasks(), 2);
}

}  // namespace
}  // namespace cy::testing
