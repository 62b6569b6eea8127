// The follow and free-look camera rigs on the deterministic clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../core/log_capture.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/scene/render_components.hpp"

namespace cy::testing {
namespace {

class CameraRig : public ::testing::Test {
 protected:
  World world;
};

TEST_F(CameraRig, FollowCameraEndsBehindAndAboveItsAnchorAndFollowsANewOne) {
  GameObject& truck = world.create("Truck");
  truck.transform().set_position({10, 0, 5});
  truck.transform().set_euler({0, 90, 0});  // heading +X
  GameObject& ship = world.create("Ship");
  ship.transform().set_position({-40, 0, 60});  // heading +Z
  GameObject& cam = world.create("Camera");
  FollowCamera& rig = cam.add_component<FollowCamera>();
  rig.distance = 12;
  rig.height = 6;
  rig.set_anchor(&truck);

  world.advance(3);
  EXPECT_NEAR(glm::distance(cam.transform().position(), vec3(10 - 12, 6, 5)), 0, 0.05f);
  const vec3 to_truck = glm::normalize(truck.transform().position() - cam.transform().position());
  EXPECT_GT(glm::dot(cam.transform().forward(), to_truck), 0.999f) << "the camera looks at its anchor";

  rig.set_anchor(&ship);
  world.advance(0.1);
  const float part_way = glm::distance(cam.transform().position(), vec3(-40, 6, 48));
  EXPECT_GT(part_way, 5) << "a new anchor is reached smoothly, not in one jump";
  world.advance(4);
  EXPECT_NEAR(glm::distance(cam.transform().position(), vec3(-40, 6, 48)), 0, 0.05f);
}

TEST_F(CameraRig, FollowCameraFollowsTheObjectAtAScenePathNamedByAnEvent) {
  GameObject& decoy = world.create("Car");  // first of its name: only the path tells the two apart
  decoy.transform().set_position({-50, 0, 50});
  GameObject& yard = world.create("Yard");
  GameObject& car = world.create("Car", &yard);
  car.transform().set_position({30, 0, -20});  // heading +Z
  GameObject& cam = world.create("Camera");
  FollowCamera& rig = cam.add_component<FollowCamera>();
  rig.set_anchor(&decoy);

  // Called by name with its text argument, as a scene event's binding calls it.
  const OpInfo* follow = Registry::find("FollowCamera")->op("Follow");
  ASSERT_TRUE(follow);
  ASSERT_EQ(follow->arg, ArgKind::text);
  Arg path;
  path.kind = ArgKind::text;
  path.s = "Yard/Car";
  follow->call(rig, path);
  world.advance(4);
  EXPECT_NEAR(glm::distance(cam.transform().position(), vec3(30, 6, -32)), 0, 0.05f);

  LogCapture log;
  path.s = "Yard/Truck";
  follow->call(rig, path);
  EXPECT_EQ(rig.anchor.get(), &car) << "a path that names nothing keeps the anchor";
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("Yard/Truck"), std::string::npos) << log.errors[0];
}

TEST_F(CameraRig, FollowCameraKeepsLevelBehindATiltedAnchor) {
  GameObject& loader = world.create("Loader");
  loader.transform().set_euler({-30, 0, 0});  // nose up on a ramp
  GameObject& cam = world.create("Camera");
  cam.add_component<FollowCamera>().set_anchor(&loader);
  world.advance(3);
  EXPECT_NEAR(cam.transform().position().z, -12, 0.05f);
  EXPECT_NEAR(cam.transform().position().y, 6, 0.05f);
}

// The anchor drives at 5 m/s, forwards or backwards, and turns 60 degrees in half a second: the
// camera's bearing round it swings far less while it reverses, and ends behind it once it drives on.
struct Turning {
  World world;
  GameObject& car = world.create("Car");
  GameObject& cam = world.create("Camera");
  Turning() {
    cam.add_component<FollowCamera>().set_anchor(&car);
    world.advance(1);
  }
  float bearing() const {
    const vec3 off = cam.transform().position() - car.transform().position();
    return glm::degrees(std::atan2(off.x, off.z));
  }
  // Drives at `speed` for `frames` frames, turning `degrees` a frame.
  void drive(float speed, int frames, float degrees) {
    for (int i = 0; i < frames; ++i) {
      car.transform().set_euler(car.transform().euler() + vec3(0, degrees, 0));
      car.transform().set_position(car.transform().position() + car.transform().forward() * (speed / 60));
      world.frame(1.0f / 60);
    }
  }
};

TEST_F(CameraRig, FollowCameraSwingsLittleWhileItsAnchorReverses) {
  Turning forwards, backwards;
  const float start = forwards.bearing();
  forwards.drive(5, 30, 2);
  backwards.drive(-5, 30, 2);
  const float forward_swing = std::abs(normalize_angle(forwards.bearing() - start));
  const float reverse_swing = std::abs(normalize_angle(backwards.bearing() - start));
  EXPECT_GT(forward_swing, 10.0f);
  EXPECT_LT(reverse_swing, 0.5f * forward_swing);
  forwards.drive(5, 180, 0);
  EXPECT_NEAR(normalize_angle(forwards.bearing() - (start + 60)), 0, 3.0f) << "behind it again";
}

GameObject& free_look(World& world, GameObject& target, float distance, float closest) {
  GameObject& cam = world.create("FreeLook");
  FreeLookCamera& rig = cam.add_component<FreeLookCamera>();
  rig.set_target(&target);
  rig.lookAngle = 0;
  rig.pitch = 0;
  rig.distance = distance;
  rig.closestDistance = closest;
  return cam;
}

struct WallCase {
  const char* name;
  float wall_behind;  // metres behind the target (towards the camera); 0: no wall
  float closest;
  float expected;
};
class FreeLookWall : public CameraRig, public ::testing::WithParamInterface<WallCase> {};

// A wall of the physics scene across the line from the target to the camera; the target carries
// a collider of its own, which must not count as a wall.
TEST_P(FreeLookWall, StaysInFrontOfWallsButNeverCloserThanItsClosestDistance) {
  const WallCase c = GetParam();
  PhysicsSystem physics(world);
  if (c.wall_behind > 0) {
    GameObject& wall = world.create("Wall");
    wall.transform().set_position({0, 0, -c.wall_behind - 0.25f});
    wall.add_component<BoxCollider>().size = {40, 40, 0.5f};
  }
  GameObject& target = world.create("Well");
  target.add_component<BoxCollider>().size = vec3(3);
  GameObject& cam = free_look(world, target, 20, c.closest);
  world.advance(0.1);
  EXPECT_NEAR(glm::distance(cam.transform().position(), vec3(0)), c.expected, 0.05f);
  EXPECT_LT(cam.transform().position().z, 0) << "behind the target at look angle 0";
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeLookWall,
                         ::testing::Values(WallCase{"open_view", 0, 4, 20}, WallCase{"wall_at_ten", 10, 4, 9.7f},
                                           WallCase{"wall_nearer_than_closest", 2, 4, 4},
                                           WallCase{"wall_beyond_reach", 30, 4, 20}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(CameraRig, FreeLookOrbitsAtItsLookAngleAndPitch) {
  GameObject& target = world.create("Target");
  target.transform().set_position({5, 2, 5});
  GameObject& cam = free_look(world, target, 10, 4);
  FreeLookCamera& rig = *cam.get_component<FreeLookCamera>();
  rig.lookAngle = 90;  // seen from -X, looking along +X
  world.advance(0.05);
  EXPECT_NEAR(glm::distance(cam.transform().position(), vec3(-5, 2, 5)), 0, 1e-3f);
  EXPECT_NEAR(cam.transform().forward().x, 1, 1e-3f);

  rig.pitch = 90;
  rig.orbit({0, 0});  // clamps the pitch short of straight down
  EXPECT_LT(rig.pitch, 90);
  rig.orbit({50, 0});
  EXPECT_NEAR(rig.lookAngle, 90 + 50 * rig.turnSpeed / 5, 1e-3f);
}

// Level 6's build view takes over from the view the player dragged the plan in, and turns to the
// well's centre a moment later: both glide from where the camera is instead of jumping.
TEST_F(CameraRig, FreeLookGlidesFromWhereItStartsAndToANewTarget) {
  GameObject& pile = world.create("Pile");
  GameObject& centre = world.create("Centre");
  centre.transform().set_position({7, 0, 0});
  GameObject& before = world.create("DragCamera");
  before.transform().set_position({0, 20, -20});
  before.transform().set_euler({45, 0, 0});
  GameObject& cam = free_look(world, pile, 10, 4);
  cam.set_active(false);
  FreeLookCamera& rig = *cam.get_component<FreeLookCamera>();
  rig.startFrom = &before;
  world.advance(0.05);
  const vec3 orbit_at_pile(0, 0, -10);
  cam.set_active(true);
  world.frame(1.0f / 60);
  const float way = glm::distance(before.transform().position(), orbit_at_pile);
  EXPECT_LT(glm::distance(cam.transform().position(), before.transform().position()), 0.15f * way)
      << "the first frame shows nearly what the player saw";
  world.advance(1.5);
  EXPECT_NEAR(glm::distance(cam.transform().position(), orbit_at_pile), 0, 0.05f) << "then it is on its orbit";

  rig.set_target(&centre);
  const vec3 orbit_at_centre(7, 0, -10);
  vec3 last = cam.transform().position();
  float largest_step = 0;
  for (int frame = 0; frame < 90; ++frame) {
    world.frame(1.0f / 60);
    largest_step = std::max(largest_step, glm::distance(cam.transform().position(), last));
    last = cam.transform().position();
  }
  EXPECT_LT(largest_step, 1.0f) << "no frame jumps most of the 7 m at once";
  EXPECT_NEAR(glm::distance(cam.transform().position(), orbit_at_centre), 0, 0.05f);
  EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(vec3(7, 0, 0) - cam.transform().position())), 0.999f)
      << "looking at the new target";
}

TEST_F(CameraRig, FreeLookZoomStaysBetweenClosestAndFarthest) {
  GameObject& target = world.create("Target");
  FreeLookCamera& rig = *free_look(world, target, 10, 4).get_component<FreeLookCamera>();
  rig.farthestDistance = 30;
  rig.zoom(0.1f);
  EXPECT_FLOAT_EQ(rig.distance, 4);
  rig.zoom(100);
  EXPECT_FLOAT_EQ(rig.distance, 30);
}

}  // namespace
}  // namespace cy::testing
