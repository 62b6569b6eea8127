// The path's points and the follower's reach rule, loop and turning.
#include "machine_world.hpp"
#include "machines/follow_way_points.hpp"
#include "machines/spinners.hpp"

namespace cy::testing {
namespace {

// Runs a path follower and two spinning components in fixed frames and compares where they end up.
// The fixture builds the path first, because the car is handed a reference to it; a test then
// places the car, steps time and reads its position, heading and current point index. The spinner
// test uses a world of its own.
class Path : public MachineWorld {
 protected:
  // A path of points along +X every 10 m, the second one holding a nested point.
  WayPoints& path() {
    GameObject& root = make("Path");
    make("P0", &root, {10, 0, 0});
    GameObject& p1 = make("P1", &root, {20, 0, 0});
    // The position is relative to P1, so P1a stands at 20 + 5 = 25 in the world.
    make("P1a", &p1, {5, 0, 0});
    make("P2", &root, {40, 0, 0});
    return root.add_component<WayPoints>();
  }
  FollowWayPoints& car(WayPoints& p, float speed) {
    auto& f = make("Car").add_component<FollowWayPoints>();
    f.pathToFollow = p;
    f.speed = speed;
    return f;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(0.1f);
  }
};

TEST_F(Path, PointsAreTheDescendantsDepthFirstWithoutTheRoot) {
  WayPoints& p = path();
  std::vector<std::string> names;
  for (auto& point : p.points()) names.push_back(point->name);
  EXPECT_EQ(names, (std::vector<std::string>{"P0", "P1", "P1a", "P2"}));
}

TEST_F(Path, APointCountsAsReachedTheFrameAfterTheFollowerComesWithinOneMetre) {
  FollowWayPoints& f = car(path(), 5);  // 0.5 m per 0.1 s frame
  f.transform().set_position({8.4f, 0, 0});
  frames(1);  // measured 1.6 before moving to 8.9
  EXPECT_EQ(f.currentWayPointID, 0);
  frames(1);  // measured 1.1, moves to 9.4
  EXPECT_EQ(f.currentWayPointID, 0);
  frames(1);  // measured 0.6: reached
  EXPECT_EQ(f.currentWayPointID, 1);
  EXPECT_NEAR(f.transform().position().x, 9.9f, 1e-4f);
}

TEST_F(Path, AfterTheLastPointTheFollowerHeadsBackToTheFirst) {
  // At 400 the car can cover 40 m a frame, more than any gap here, yet it stops on its point. Each
  // point costs two frames, one to arrive and one to measure 0 and switch, so 12 frames give six
  // switches and the 13th moves to P1a.
  FollowWayPoints& f = car(path(), 400);
  std::vector<int> visited{f.currentWayPointID};
  for (int i = 0; i < 12; ++i) {
    frames(1);
    if (f.currentWayPointID != visited.back()) visited.push_back(f.currentWayPointID);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 0, 1, 2}));
  frames(1);
  EXPECT_LT(glm::distance(f.transform().position(), vec3(25, 0, 0)), 1e-4f);
}

TEST_F(Path, AtSpeedZeroTheFollowerStaysButTurnsTowardsItsPoint) {
  FollowWayPoints& f = car(path(), 0);
  // P0 stays 10 m away along +Z, so it is never reached and remains the target.
  f.transform().set_position({10, 0, -10});
  frames(20);
  EXPECT_EQ(f.transform().position(), vec3(10, 0, -10));
  EXPECT_GT(glm::dot(f.transform().forward(), vec3(0, 0, 1)), 0.99f);
}

TEST(Spinners, WheelTurnsPerFrameAndBeaconPerSecond) {
  World world;
  auto& wheel = world.create("Wheel").add_component<WheelMover>();
  wheel.X = true;
  wheel.direction = -1;
  auto& beacon = world.create("Beacon").add_component<Rotate>();
  beacon.transform().set_euler({10, 0, 0});
  for (int i = 0; i < 3; ++i) world.frame(0.05f);
  // Three frames of 10 degrees; glm::angle has no sign, so direction -1 still reads 30.
  EXPECT_NEAR(glm::degrees(glm::angle(wheel.transform().local_rotation())), 30.0f, 1e-3f);
  // 0.15 s at 100 degrees a second.
  EXPECT_NEAR(beacon.transform().euler().y, 15.0f, 1e-3f);
  EXPECT_NEAR(beacon.transform().euler().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace cy::testing
