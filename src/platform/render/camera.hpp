#pragma once
// The camera as the renderer sees it, and the pure screen/world conversions the game needs.
// World: Y up, +X right, the camera looks along its local +Z (left-handed); metres and degrees.
// Screen points are in pixels with the origin at the bottom-left corner of the frame, y up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cy::render {

struct Camera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float field_of_view = 60.0f;  // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

glm::mat4 view_matrix(const Camera& camera);
glm::mat4 projection_matrix(const Camera& camera, glm::vec2 screen_size);

// The ray from the near plane through the pixel at `screen_point`.
Ray screen_ray(const Camera& camera, glm::vec2 screen_size, glm::vec2 screen_point);
// The world point seen at (x, y) in pixels, `screen_point.z` metres in front of the camera.
glm::vec3 screen_to_world(const Camera& camera, glm::vec2 screen_size, glm::vec3 screen_point);
// Pixels (x, y) and the distance in front of the camera (z); z <= 0 means behind it.
glm::vec3 world_to_screen(const Camera& camera, glm::vec2 screen_size, glm::vec3 world_point);

}  // namespace cy::render
