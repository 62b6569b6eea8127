// The main camera's screen queries in window pixels (origin top-left), as game code uses them.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_components.hpp"

namespace cy::testing {
namespace {

class MainCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window size is set without naming a world, so it is fixed here before each test; the
    // pixel values below all assume 800 by 600.
    main_camera::set_window_size({800, 600});
    GameObject& o = world.create("Main");
    // Off the origin and turned about two axes, so a dropped translation or a swapped axis would
    // show in the results.
    o.transform().set_position({3, 4, -10});
    o.transform().set_euler({15, 20, 0});
    camera = &o.add_component<Camera>();
    camera->nearClip = 0.5f;
    camera->farClip = 300;
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(MainCamera, ScreenPointsRoundTripThroughTheWorld) {
  // The third number is the depth, kept here between the clip distances 0.5 and 300. The pixels
  // cover the centre, two opposite corners and an ordinary point.
  for (vec3 screen : {vec3(400, 300, 10), vec3(0, 0, 2), vec3(799, 599, 50), vec3(120, 480, 0.8f)}) {
    const vec3 world_point = main_camera::screen_to_world(world, screen);
    const vec3 back = main_camera::world_to_screen(world, world_point);
    EXPECT_NEAR(glm::distance(back, screen), 0, 1e-2f) << screen.x << "," << screen.y << "," << screen.z;

    const render::Ray ray = main_camera::screen_ray(world, vec2(screen));
    const vec3 to_point = glm::normalize(world_point - ray.origin);
    // For unit vectors a dot product above 0.99999 means the directions differ by less than about
    // 0.26 degrees.
    EXPECT_GT(glm::dot(ray.direction, to_point), 0.99999f) << "the screen ray passes through the same world point";
  }
}

TEST_F(MainCamera, TopOfTheWindowIsAboveTheCamerasAxis) {
  // Both points share their column and depth, so their difference runs along the camera's vertical
  // axis however the camera is tilted.
  const vec3 top = main_camera::screen_to_world(world, {400, 0, 10});
  const vec3 bottom = main_camera::screen_to_world(world, {400, 600, 10});
  const vec3 up = camera->transform().up();
  EXPECT_GT(glm::dot(top - bottom, up), 0) << "window y grows downwards";
  const vec3 right =
      main_camera::screen_to_world(world, {800, 300, 10}) - main_camera::screen_to_world(world, {0, 300, 10});
  EXPECT_GT(glm::dot(right, camera->transform().right()), 0);
}

TEST_F(MainCamera, ClipDistancesAndFallbackView) {
  EXPECT_FLOAT_EQ(main_camera::near_clip(world), 0.5f);
  EXPECT_FLOAT_EQ(main_camera::far_clip(world), 300);
  EXPECT_EQ(main_camera::window_size(), glm::ivec2(800, 600));

  // This is the world's sole camera, so find() has nothing left to return, yet the conversion must
  // still work. The origin then lands at (400, 300), the middle of the window, with a positive
  // depth, in front of the view.
  camera->set_enabled(false);
  EXPECT_EQ(main_camera::find(world), nullptr);
  const vec3 origin = main_camera::world_to_screen(world, vec3(0));
  EXPECT_NEAR(origin.x, 400, 0.5f) << "without a camera the default view looks at the yard's origin";
  EXPECT_NEAR(origin.y, 300, 0.5f);
  EXPECT_GT(origin.z, 0);
}

// The main camera is found again after every change that makes a camera count or stop counting,
// between frames and within one, with nothing else asked of the world in between.
TEST_F(MainCamera, FollowsCamerasComingAndGoing) {
  GameObject& rig = world.create("Rig");
  GameObject& hook_view = world.create("HookView", &rig);
  Camera& hook = hook_view.add_component<Camera>();
  // The fixture's camera keeps its default depth, which loses to 2 here and wins against -1
  // further down.
  hook.depth = 2;
  EXPECT_EQ(main_camera::find(world), &hook) << "the deeper camera wins";
  hook.set_enabled(false);
  EXPECT_EQ(main_camera::find(world), camera) << "a disabled camera does not count";
  hook.set_enabled(true);
  rig.set_active(false);
  EXPECT_EQ(main_camera::find(world), camera) << "nor one under an inactive parent";
  rig.set_active(true);
  EXPECT_EQ(main_camera::find(world), &hook);
  hook.depth = -1;
  EXPECT_EQ(main_camera::find(world), camera) << "depth is read at each call";
  hook.depth = 2;
  // The lookup follows a whole frame after the destroy, and hook is not used again past this
  // point.
  world.destroy(hook);
  world.frame(1.0f / 60);
  EXPECT_EQ(main_camera::find(world), camera) << "a destroyed camera is gone";

  World other;
  EXPECT_EQ(main_camera::find(other), nullptr) << "another world has its own cameras";
  Camera& own = other.create("Own").add_component<Camera>();
  EXPECT_EQ(main_camera::find(other), &own);
  // Both worlds are alive here, so a main camera remembered for one must not replace the other's.
  EXPECT_EQ(main_camera::find(world), camera);
}

}  // namespace
}  // namespace cy::testing
