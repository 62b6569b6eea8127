// Screen and world conversions, without GL.
#include "platform/render/camera.hpp"
#include "render_fixture.hpp"

#include <glm/gtc/epsilon.hpp>

namespace cy::render::testing {
namespace {

// The tests pin down the conventions shared by the camera functions, using one screen size
// throughout. Screen x grows to the right and y upwards, and the third screen component is the
// distance along the view axis in world units. Points are taken from world to screen and back, and
// screen rays are checked against the same points, so the functions must agree with each other as
// well as with fixed values.
constexpr glm::vec2 screen{1280, 720};

// Compares by distance, so the tolerance bounds the error of the whole vector and not of each
// component.
void expect_near(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

TEST(CameraConventions, UnrotatedCameraLooksAlongPlusZWithXRightAndYUp) {
  const Camera camera;  // at the origin
  expect_near(screen_ray(camera, screen, screen / 2.0f).direction, {0, 0, 1}, 1e-5f, "centre ray");
  EXPECT_GT(screen_to_world(camera, screen, {screen.x, screen.y / 2, 10}).x, 0.0f) << "the right edge lies towards +X";
  EXPECT_GT(screen_to_world(camera, screen, {screen.x / 2, screen.y, 10}).y, 0.0f) << "the top edge lies towards +Y";
  // The top edge at one metre is tan(fov / 2) above the axis.
  EXPECT_NEAR(screen_to_world(camera, screen, {screen.x / 2, screen.y, 1}).y, std::tan(glm::radians(30.0f)), 1e-5f);
}

TEST(CameraConventions, PointsBehindTheCameraHaveNegativeDepth) {
  const Camera camera = camera_looking_at({0, 5, 0}, {0, 5, 10});
  // The camera stands at z = 0 and looks along +Z, so the point at z = 7 has depth 7.
  EXPECT_NEAR(world_to_screen(camera, screen, {0, 5, 7}).z, 7.0f, 1e-4f);
  EXPECT_LT(world_to_screen(camera, screen, {0, 5, -3}).z, 0.0f);
}

TEST(CameraConventions, ScreenAndWorldConversionsRoundTrip) {
  // The last camera turns about a tilted axis and has its own field of view and clip distances, so
  // errors hidden by the defaults show up.
  const Camera cameras[] = {
      Camera{},
      camera_looking_at({10, 25, -40}, {0, 0, 0}),
      camera_looking_at({-3, 2, 8}, {5, 1, -2}),
      Camera{{1, 2, 3},
             glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(0.2f, 1, -0.4f))),
             45.0f,
             0.1f,
             500.0f},
  };
  const glm::vec3 points[] = {{0, 0, 20}, {3, -1, 12}, {-40, 8, 60}};
  for (const Camera& camera : cameras) {
    for (const glm::vec3& offset : points) {
      // Offsets are given in the camera's own axes. Their z is positive, which keeps the points in
      // front of every camera.
      const glm::vec3 world = camera.position + camera.rotation * offset;  // in front of the camera
      const glm::vec3 pixel = world_to_screen(camera, screen, world);
      expect_near(screen_to_world(camera, screen, pixel), world, 1e-3f, "screen to world of world to screen");

      const Ray ray = screen_ray(camera, screen, glm::vec2(pixel));
      // The direction has length 1, so the dot product is the distance along the ray to the place
      // nearest the point. If the ray passes through the point, that place is the point itself.
      const float along = glm::dot(world - ray.origin, ray.direction);
      expect_near(ray.origin + ray.direction * along, world, 1e-3f, "screen ray through the point's pixel");
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      EXPECT_NEAR(world_to_screen(camera, screen, ray.origin).z, camera.near_clip, 1e-4f)
          << "rays start on the near plane";
    }
  }
}

TEST(CameraConventions, BadCameraSettingsAreReported) {
  Camera camera;
  camera.near_clip = 5;
  camera.far_clip = 1;
  EXPECT_THROW(projection_matrix(camera, screen), RenderError);
  // A screen of zero width has no usable aspect ratio.
  EXPECT_THROW(screen_ray(Camera{}, {0, 720}, {1, 1}), RenderError);
}

}  // namespace
}  // namespace cy::render::testing
