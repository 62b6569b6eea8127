/*
 * Converts between pixels, view rays and world points for a perspective camera, and builds the
 * matrices that draw the same view. Both directions go through normalised coordinates of -1 to 1
 * and the view's half-extents at depth 1, so screen_to_world and world_to_screen undo each other
 * for points in front of the camera. Nothing is stored, and a screen size that is not positive
 * throws.
 */
#include "platform/render/camera.hpp"

#include "platform/render/render_error.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace cy::render {
namespace {

// Half-extents of the view at one metre of depth, horizontally and vertically.
glm::vec2 slope(const Camera& camera, glm::vec2 screen_size) {
  if (screen_size.x <= 0 || screen_size.y <= 0)
    throw RenderError("camera: screen size " + std::to_string(screen_size.x) + " x " + std::to_string(screen_size.y) +
                      " must be positive");
  // At 60 degrees and 1920 x 1080 this gives 0.577 vertically and 0.577 * 1920 / 1080 = 1.026
  // horizontally.
  const float vertical = std::tan(glm::radians(camera.field_of_view) * 0.5f);
  return {vertical * screen_size.x / screen_size.y, vertical};
}

glm::vec2 to_ndc(glm::vec2 screen_size, glm::vec2 screen_point) { return screen_point / screen_size * 2.0f - 1.0f; }

}  // namespace

glm::mat4 view_matrix(const Camera& camera) {
  const glm::mat4 world_from_camera =
      glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
  return glm::inverse(world_from_camera);
}

glm::mat4 projection_matrix(const Camera& camera, glm::vec2 screen_size) {
  if (camera.near_clip <= 0 || camera.far_clip <= camera.near_clip)
    throw RenderError("camera: clip distances " + std::to_string(camera.near_clip) + " to " +
                      std::to_string(camera.far_clip) + " must satisfy 0 < near < far");
  if (camera.field_of_view <= 0 || camera.field_of_view >= 180)
    throw RenderError("camera: field of view " + std::to_string(camera.field_of_view) +
                      " must lie between 0 and 180 degrees");
  slope(camera, screen_size);  // validates the size
  return glm::perspectiveLH_NO(glm::radians(camera.field_of_view), screen_size.x / screen_size.y, camera.near_clip,
                               camera.far_clip);
}

Ray screen_ray(const Camera& camera, glm::vec2 screen_size, glm::vec2 screen_point) {
  const glm::vec2 ndc = to_ndc(screen_size, screen_point);
  const glm::vec3 local(ndc * slope(camera, screen_size), 1.0f);
  const glm::vec3 direction = camera.rotation * local;
  // The unnormalised direction has depth 1, so times near_clip it lands exactly on the near plane;
  // normalising it earlier would pull off-centre origins in front of that plane.
  return {camera.position + direction * camera.near_clip, glm::normalize(direction)};
}

glm::vec3 screen_to_world(const Camera& camera, glm::vec2 screen_size, glm::vec3 screen_point) {
  const glm::vec2 ndc = to_ndc(screen_size, glm::vec2(screen_point));
  const glm::vec3 local(ndc * slope(camera, screen_size) * screen_point.z, screen_point.z);
  return camera.position + camera.rotation * local;
}

glm::vec3 world_to_screen(const Camera& camera, glm::vec2 screen_size, glm::vec3 world_point) {
  const glm::vec3 local = glm::inverse(camera.rotation) * (world_point - camera.position);
  // Dividing by the depth undoes the multiplication in screen_to_world. Behind the camera the
  // negative depth mirrors x and y, so they mean nothing until z is known to be positive.
  const glm::vec2 ndc = glm::vec2(local) / (slope(camera, screen_size) * local.z);
  return {(ndc + 1.0f) * 0.5f * screen_size, local.z};
}

}  // namespace cy::render
