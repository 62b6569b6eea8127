// Wanderers and followers on the deterministic clock: where they go, what they keep clear of, and
// that each run moves them the same way.
#include "platform/scene/roaming.hpp"
#include "scenery_fixture.hpp"

namespace cy::testing {
namespace {

using Roaming = SceneryTest;

// Leaves height out, so a difference in y does not count as distance.
float across_ground(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }

// A wanderer placed at (10, -, 20) in a 16 x 8 area, standing on a terrain lifted 1.5 m.
constexpr const char* kWanderer = R"({"objects": [
    {"name": "Ground", "position": [0, 1.5, 0], "components": [{"type": "Terrain", "siteSize": [200, 200]}]},
    {"name": "Worker", "position": [10, 0, 20], "components": [
       {"type": "Wandering", "area": [16, 8], "speed": 2, "pause": 0.5, "seed": 7}]}]})";

// The area is centred on where the worker was placed: x runs from 10 - 8 = 2 to 18 and z from 20 -
// 4 = 16 to 24. The worker is placed at y = 0 but must stand at 1.5 from the first frame on.
TEST_F(Roaming, AWandererCoversItsAreaWithoutLeavingItAndStandsOnTheGround) {
  load(kWanderer);
  GameObject& worker = object("Worker");
  vec2 lowest(1e9f), highest(-1e9f);
  for (int frame = 0; frame < 60 * 90; ++frame) {
    world.advance(1.0 / 60.0);
    const vec3 p = worker.transform().position();
    ASSERT_GE(p.x, 2 - 1e-3f) << "frame " << frame;
    ASSERT_LE(p.x, 18 + 1e-3f) << "frame " << frame;
    ASSERT_GE(p.z, 16 - 1e-3f) << "frame " << frame;
    ASSERT_LE(p.z, 24 + 1e-3f) << "frame " << frame;
    ASSERT_NEAR(p.y, 1.5f, 1e-3f) << "frame " << frame;
    lowest = glm::min(lowest, vec2(p.x, p.z));
    highest = glm::max(highest, vec2(p.x, p.z));
  }
  // It went most of the way across in both directions.
  EXPECT_GT(highest.x - lowest.x, 12);
  // The y of these vec2 values holds the world's z, whose side of the area is 8 m long.
  EXPECT_GT(highest.y - lowest.y, 5);
}

// The worker starts 0.5 m from the forklift, yet the 3 m clearance is checked after the very first
// step, so a wanderer placed too close must be moved out at once and not walk out gradually.
TEST_F(Roaming, AWandererWalksRoundAnObstacleInTheMiddleOfItsArea) {
  load(R"({"objects": [
    {"name": "Forklift", "position": [0, 0, 0]},
    {"name": "Worker", "position": [0, 0, 0.5], "components": [
       {"type": "Wandering", "area": [20, 20], "speed": 2.5, "pause": 0.2, "clearance": 3, "obstacles": ["Forklift"], "seed": 3}]}]})");
  GameObject& worker = object("Worker");
  GameObject& forklift = object("Forklift");
  int west = 0, east = 0;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    // The forklift creeps about too: the worker keeps clear of where it is now.
    forklift.transform().set_position(vec3(std::sin(frame / 600.0f) * 2, 0, 0));
    // The forklift moves before the step, so the distance is checked against the position the
    // worker could see during it.
    world.advance(1.0 / 60.0);
    const vec3 p = worker.transform().position();
    ASSERT_GE(across_ground(p, forklift.transform().position()), 3 - 1e-3f) << "frame " << frame;
    // Each comparison adds 0 or 1, so these count frames; more than 60 means over a second spent
    // on that side.
    west += p.x < -4;
    east += p.x > 4;
  }
  EXPECT_GT(west, 60) << "it reaches the far sides, round the obstacle";
  EXPECT_GT(east, 60);
}

TEST_F(Roaming, AWandererRepeatsItsWalkForItsSeedAndAnotherSeedWalksElsewhere) {
  // Builds a separate world and physics system for each walk, so nothing but the seed can differ,
  // and samples the position once a second for 30 seconds.
  auto walk = [](int seed) {
    World w;
    PhysicsSystem p{w};
    std::string scene = kWanderer;
    // The 9 is the length of the text "seed": 7 with its quotes. It must match the spelling in
    // kWanderer: if the text is not found, replace throws.
    scene.replace(scene.find("\"seed\": 7"), 9, "\"seed\": " + std::to_string(seed));
    auto loaded = load_scene_json(w, nlohmann::json::parse(scene), "test scene", CY_ASSET_DIR);
    w.place_roots(std::move(std::get<LoadedRoots>(loaded)));
    std::vector<vec3> path;
    for (int second = 0; second < 30; ++second) {
      w.advance(1.0);
      path.push_back(find_by_path(w, "Worker")->transform().position());
    }
    return path;
  };
  EXPECT_EQ(walk(7), walk(7));
  EXPECT_NE(walk(7), walk(8));
}

// The dog starts about 20.6 m away and gains 4 - 1.5 = 2.5 m/s, so it needs about 7 seconds to
// close to 3 m. The upper limit on the gap therefore applies only after 10 seconds, the lower one
// from the start.
TEST_F(Roaming, AFollowerCatchesUpThenKeepsItsDistanceFacingTheTarget) {
  load(R"({"objects": [
    {"name": "Worker", "position": [0, 0, 0]},
    {"name": "Dog", "position": [-20, 0, 5], "components": [
       {"type": "Following", "target": "Worker", "distance": 3, "speed": 4}]}]})");
  GameObject& worker = object("Worker");
  GameObject& dog = object("Dog");
  for (int frame = 0; frame < 60 * 30; ++frame) {
    worker.transform().set_position(vec3(frame / 60.0f * 1.5f, 0, 0));  // walking at 1.5 m/s
    world.advance(1.0 / 60.0);
    const float gap = across_ground(dog.transform().position(), worker.transform().position());
    ASSERT_GE(gap, 3 - 0.01f) << "never closer than its distance, frame " << frame;
    if (frame > 60 * 10) {
      ASSERT_LT(gap, 3 + 0.05f) << "caught up and kept up, frame " << frame;
    }
  }
  const vec3 facing = dog.transform().rotation() * kForward;
  const vec3 to_worker = glm::normalize(worker.transform().position() - dog.transform().position());
  // A dot product of 0.99 allows about 8 degrees off the target.
  EXPECT_GT(glm::dot(facing, to_worker), 0.99f);
}

// At 10 m, 30 degrees a second is about 5.2 m/s, well within the speed of 30, so the gull can hold
// its circle.
TEST_F(Roaming, ACirclerGoesRoundItsTargetAtItsDistanceAndHeight) {
  load(R"({"objects": [
    {"name": "Ship", "position": [40, 0, 120]},
    {"name": "Gull", "position": [40, 12, 110], "components": [
       {"type": "Following", "target": "Ship", "distance": 10, "height": 12, "circleSpeed": 30, "speed": 30}]}]})");
  GameObject& gull = object("Gull");
  const vec3 ship(40, 0, 120);
  float turned = 0;
  vec2 last(0);
  for (int frame = 0; frame < 60 * 24; ++frame) {
    world.advance(1.0 / 60.0);
    const vec3 p = gull.transform().position();
    const vec2 from_ship = glm::normalize(vec2(p.x - ship.x, p.z - ship.z));
    if (frame > 60) {
      ASSERT_NEAR(across_ground(p, ship), 10, 0.05f) << "frame " << frame;
      ASSERT_NEAR(p.y, 12, 0.05f) << "frame " << frame;
      // Adds the angle between the directions of two successive frames, about 0.5 degrees each. It
      // has no sign, so the sum does not tell which way the gull circles.
      turned += glm::degrees(std::acos(std::clamp(glm::dot(from_ship, last), -1.0f, 1.0f)));
    }
    // Set in the uncounted first second too, so the first angle added has a real direction to
    // compare with.
    last = from_ship;
  }
  // Frames 61 to 1439 are counted, close to 23 seconds, which gives about 690 degrees.
  EXPECT_NEAR(turned, 30 * 23, 10) << "30 degrees a second round the ship";
}

// An area with a side of 0 and a speed of 0 must both be refused at load, with a message that is
// not empty.
TEST_F(Roaming, BadSettingsAreLoadErrors) {
  EXPECT_NE(load_error(R"({"objects": [{"name": "W", "components": [{"type": "Wandering", "area": [0, 5]}]}]})"), "");
  EXPECT_NE(load_error(R"({"objects": [{"name": "F", "components": [{"type": "Following", "speed": 0}]}]})"), "");
}

}  // namespace
}  // namespace cy::testing
