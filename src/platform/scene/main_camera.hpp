#pragma once
// The main camera and what game code asks of it: screen rays through the pointer, screen points
// turned into world points at a depth, world points on the screen, its clip distances, and the
// window's size. Screen points here are window pixels with the origin at the top-left corner, as
// the rig gives pointer and touch positions.
#include <glm/vec2.hpp>

#include "platform/core/math.hpp"
#include "platform/render/camera.hpp"

namespace cy {

class Camera;
class World;

namespace main_camera {

// The active, enabled Camera with the highest depth (the first of equals in scene order); null if none.
Camera* find(const World& world);
// The main camera as the renderer sees it; without a camera, a default view over the yard.
render::Camera view(const World& world);

// The window (or off-screen frame) in pixels; the app loop keeps it current.
glm::ivec2 window_size();
void set_window_size(glm::ivec2 pixels);

// The ray from the near clip plane through the window pixel `screen`.
render::Ray screen_ray(const World& world, vec2 screen);
// The world point seen at window pixel (x, y), `screen.z` metres in front of the camera.
vec3 screen_to_world(const World& world, vec3 screen);
// Window pixels (x, y) of a world point and its distance in front of the camera (z <= 0: behind).
vec3 world_to_screen(const World& world, vec3 point);
float near_clip(const World& world);
float far_clip(const World& world);

}  // namespace main_camera
}  // namespace cy
