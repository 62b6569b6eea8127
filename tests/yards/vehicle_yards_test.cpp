// The vehicle yards (truck and trailer, loader, excavator, car loading, walking and path
// followers, the tug) played by their input scripts, and what each leaves behind when it is done.
#include <gtest/gtest.h>

#include <functional>

#include "machines/follow_way_points.hpp"
#include "machines/pallet_jack.hpp"
#include "machines/way_points.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

// Scene and script share one name in this file's table: "loader" plays yards/loader with
// scripts/loader.input. A test may pair a yard with another script, as the pallet jack's key test
// does.
std::string script(const std::string& name) { return std::string(CY_TEST_DIR) + "/yards/scripts/" + name + ".input"; }

// The object at `path` from the top of the scene, active or not.
GameObject& at(World& world, const std::string& path) {
  // Matches one path segment per level. For "Loader/Body" a root must be named "Loader", then one
  // of its children "Body". A branch that fails returns null and the search goes on with the next
  // sibling, so several objects may share a name.
  std::function<GameObject*(GameObject&, std::string_view)> walk = [&](GameObject& o, std::string_view rest) {
    const auto slash = rest.find('/');
    // The cast keeps every return of the lambda a GameObject*; a bare nullptr would break the
    // return type deduction.
    if (o.name != rest.substr(0, slash)) return static_cast<GameObject*>(nullptr);
    if (slash == std::string_view::npos) return &o;
    for (auto& c : o.children())
      if (auto* f = walk(*c, rest.substr(slash + 1))) return f;
    return static_cast<GameObject*>(nullptr);
  };
  for (auto& root : world.roots())
    if (auto* f = walk(*root, path)) return *f;
  // Throwing lets callers use the result without a null check: a wrong path fails the test with
  // the path in the message.
  throw std::runtime_error("no object " + path);
}

// One row drives both parameterized tests below.
struct VehicleYard {
  const char* name;
  const char* machine;  // the object whose end pose two runs must share
  // The progress bar's count at the end; 0 means the level completes with no task counted.
  int tasks;
  // Time on the world's clock at which the level must be complete; the repeat test stops at half
  // of it.
  double seconds;
};

const VehicleYard kVehicleYards[] = {
    {"truck-trailer", "TruckTrailer/Trailer", 1, 20},
    {"loader", "Loader", 0, 20},
    {"excavator", "Excavator", 1, 20},
    {"car", "TrafficA", 3, 30},
    {"walking-follower", "Worker", 1, 16},
    {"path-follower", "TrafficA", 1, 16},
    {"tug", "Tug", 1, 20},
};

class VehicleYards : public ::testing::TestWithParam<VehicleYard> {};

TEST_P(VehicleYards, ScriptCompletesTheLevel) {
  const VehicleYard& c = GetParam();
  YardRun run("yards/" + std::string(c.name), script(c.name));
  ASSERT_EQ(run.error(), "");
  run.play(c.seconds);
  // Kept last, because the ASSERT inside the helper returns only from the helper, not from this
  // test.
  expect_level_completed(run, c.tasks);
}

TEST_P(VehicleYards, TwoRunsEndTheSame) {
  const VehicleYard& c = GetParam();
  vec3 ends[2];
  // Each run is destroyed before the next is built, and the YardRun constructor resets the
  // settings and the axes, so the second run starts as the first did.
  for (vec3& end : ends) {
    YardRun run("yards/" + std::string(c.name), script(c.name));
    ASSERT_EQ(run.error(), "");
    run.play(c.seconds / 2);
    end = at(run.world(), c.machine).transform().position();
  }
  // Exact equality with no tolerance: on fixed 1/60 s frames, the same input has to give the same
  // floats.
  EXPECT_EQ(ends[0], ends[1]);
}

INSTANTIATE_TEST_SUITE_P(Yards, VehicleYards, ::testing::ValuesIn(kVehicleYards), [](const auto& param_info) {
  std::string n = param_info.param.name;
  // Test names may not contain dashes, so "truck-trailer" becomes "trucktrailer".
  std::erase(n, '-');
  return n;
});

TEST(TruckTrailerYard, TrailerFollowsOnItsHitchAndThePanelGoesAtTheMarker) {
  YardRun run("yards/truck-trailer", script("truck-trailer"));
  ASSERT_EQ(run.error(), "");
  GameObject& truck = at(run.world(), "TruckTrailer/Truck");
  GameObject& trailer = at(run.world(), "TruckTrailer/Trailer");
  // Measured before the first frame, so it is the gap as the scene places the two.
  const float start_gap = glm::distance(truck.transform().position(), trailer.transform().position());
  run.play(6);
  EXPECT_GT(trailer.transform().position().z, 15.0f);  // it was pulled, not left behind
  EXPECT_NEAR(glm::distance(truck.transform().position(), trailer.transform().position()), start_gap, 0.5f);
  EXPECT_TRUE(at(run.world(), "TruckTrailer/Truck/DriveControls").active_self());
  // play takes a time on the clock, not a duration: this runs 8 s more, from 6 to 14.
  run.play(14);
  EXPECT_FALSE(at(run.world(), "TruckTrailer/Truck/DriveControls").active_self());
  EXPECT_FLOAT_EQ(truck.get_component<Rigidbody>()->drag, 200.0f);
}

TEST(LoaderYard, TipsAtItsPlaceAndComesBackDown) {
  YardRun run("yards/loader", script("loader"));
  ASSERT_EQ(run.error(), "");
  run.play(20);
  World& w = run.world();
  EXPECT_NEAR(glm::distance(at(w, "Loader").transform().position(), at(w, "Site/TipPlace").transform().position()),
              0.0f, 0.5f);
  const vec3 body = at(w, "Loader/Body").transform().local_euler();
  EXPECT_NEAR(body.y, 90.0f, 0.5f);
  EXPECT_NEAR(body.z, 0.0f, 0.5f);
  EXPECT_NEAR(at(w, "Site/Heap").transform().local_position().y, -3.0f, 1e-3f);
  // The lookup finds inactive objects too, so a hidden one can be asked for its own flag.
  EXPECT_FALSE(at(w, "Loader/Body/LoaderSand").active_self());
  EXPECT_FALSE(at(w, "Loader/Pour").active_self());
}

TEST(ExcavatorYard, GravelFillsTheMixerOnce) {
  YardRun run("yards/excavator", script("excavator"));
  ASSERT_EQ(run.error(), "");
  run.play(20);
  GameObject& fill = at(run.world(), "Mixer/UpComing");
  EXPECT_NEAR(fill.transform().local_position().y, 7.84f, 1e-3f);
  // The fill is at its final height and no longer has a box collider.
  EXPECT_EQ(fill.get_component<BoxCollider>(), nullptr);
}

TEST(CarYard, PlayerCarsRideTheCarrierAndOneTrafficCarParks) {
  YardRun run("yards/car", script("car"));
  ASSERT_EQ(run.error(), "");
  run.play(30);
  World& w = run.world();
  for (const char* car : {"Carrier/Car1", "Carrier/Car2"}) {
    // Finding the path already shows that the car hangs under Carrier at the end; otherwise the
    // lookup throws.
    GameObject& parked = at(w, car);
    EXPECT_EQ(parked.tag, "Untagged") << car;
  }
  // A traffic car counts as parked once its FollowWayPoints is gone. Exactly one must be,
  // whichever of the two it is.
  int parked_traffic = 0;
  for (const char* car : {"TrafficA", "TrafficB"})
    if (!at(w, car).get_component<FollowWayPoints>()) ++parked_traffic;
  EXPECT_EQ(parked_traffic, 1);
  GameObject& truck = at(w, "TruckTrailer");
  EXPECT_TRUE(truck.active_self());
  EXPECT_EQ(truck.transform().position(), at(w, "TrailerPlace").transform().position());
}

TEST(WalkingFollowerYard, WorkerWaitsForTheJackThenWalksUpAndStaysNear) {
  YardRun run("yards/walking-follower", script("walking-follower"));
  ASSERT_EQ(run.error(), "");
  GameObject& worker = at(run.world(), "Worker");
  const vec3 start = worker.transform().position();
  run.play(0.4);  // the jack is still beyond the worker's follow range
  EXPECT_EQ(worker.transform().position(), start);
  run.play(12);  // the jack has passed the worker, about 10.5 s in
  const vec3 met = worker.transform().position();
  EXPECT_GT(glm::distance(met, start), 2.0f);
  run.play(16);  // near is final: the jack drives on, the worker stays
  EXPECT_EQ(worker.transform().position(), met);
}

TEST(PalletJackYard, TheEKeyClicksUnload) {
  YardRun run("yards/pallet-jack", script("pallet-jack-unload-key"));
  ASSERT_EQ(run.error(), "");
  const auto* jack = at(run.world(), "PalletJack").get_component<PalletJack>();
  // The two times bracket the key's effect: still false at 0.9 s, true by 1.2 s, about 18 frames
  // later.
  run.play(0.9);
  EXPECT_FALSE(jack->moveDown);
  run.play(1.2);
  EXPECT_TRUE(jack->moveDown);
}

TEST(PathFollowerYard, TrafficGoesRoundTheWholeLoop) {
  YardRun run("yards/path-follower", script("path-follower"));
  ASSERT_EQ(run.error(), "");
  World& w = run.world();
  const auto points = at(w, "Loop").get_component<WayPoints>()->points();
  GameObject* cars[] = {&at(w, "TrafficA"), &at(w, "TrafficB")};
  std::vector<bool> passed[2] = {std::vector<bool>(points.size()), std::vector<bool>(points.size())};
  // Positions are sampled every 0.1 s, about six frames. A car heading straight through a point
  // crosses 3 units of its 1.5 radius, so it would need more than 30 units a second to slip
  // between samples. The order of the points is not checked.
  for (double t = 0.1; t < 40; t += 0.1) {
    run.play(t);
    for (int car = 0; car < 2; ++car)
      for (size_t i = 0; i < points.size(); ++i)
        if (glm::distance(cars[car]->transform().position(), points[i]->transform().position()) < 1.5f)
          passed[car][i] = true;
  }
  for (const auto& car : passed) EXPECT_EQ(car, std::vector<bool>(points.size(), true));
}

// The berth's trigger reports the task and takes the tug's control: with the throttle still held
// the tug idles against the water and comes to rest inside the berth instead of sailing through.
TEST(TugYard, TheBerthTakesControlAndTheTugStopsInsideItWithTheThrottleHeld) {
  YardRun run("yards/tug", script("tug"));
  ASSERT_EQ(run.error(), "");
  run.play(20);
  GameObject& tug = at(run.world(), "Tug");
  const auto* vehicle = tug.get_component<VehicleController>();
  ASSERT_NE(vehicle, nullptr);
  EXPECT_FALSE(vehicle->canControl);
  // Shows the throttle is still held at 20 s, so the stop below does not come from the script
  // letting go.
  EXPECT_EQ(axes::get("Vertical"), 1.0f);
  EXPECT_NEAR(tug.transform().position().z, at(run.world(), "Berth").transform().position().z, 7.0f);
  // The absolute value also rules out drifting backwards.
  EXPECT_LT(std::abs(vehicle->speed()), 0.05f);
}

}  // namespace
}  // namespace cy::testing
