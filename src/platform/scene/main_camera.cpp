/*
 * Chooses the camera a world is seen through and converts between window pixels and world points
 * with the renderer's camera maths. Each query looks the camera up afresh, so a change of depth
 * takes effect at once. The window size is shared by all worlds, and conversions are right only
 * while it matches the real window.
 */
#include "platform/scene/main_camera.hpp"

#include "platform/core/world.hpp"
#include "platform/scene/render_components.hpp"

namespace cy::main_camera {
namespace {

glm::ivec2 g_window{1280, 720};

// The renderer's screen points start at the bottom-left corner; the window's at the top-left.
vec2 flip(vec2 p) { return {p.x, static_cast<float>(g_window.y) - p.y}; }
vec2 screen_size() { return vec2(g_window); }

}  // namespace

Camera* find(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.live_components<Camera>())
    if (!best || c->depth > best->depth) best = c;
  return best;
}

render::Camera view(const World& world) {
  render::Camera out;
  if (const Camera* c = find(world)) {
    out.position = c->transform().position();
    out.rotation = c->transform().rotation();
    out.field_of_view = c->fieldOfView;
    out.near_clip = c->nearClip;
    out.far_clip = c->farClip;
  } else {
    // Standing back from the origin, looking slightly down at it.
    out.position = {0, 12, -24};
    // The field of view and clip distances keep the defaults of render::Camera.
    out.rotation = look_rotation(glm::normalize(-out.position));
  }
  return out;
}

glm::ivec2 window_size() { return g_window; }
// At least 1 pixel each way, so a minimized window cannot lead to a division by zero.
void set_window_size(glm::ivec2 pixels) { g_window = glm::max(pixels, glm::ivec2(1)); }

render::Ray screen_ray(const World& world, vec2 screen) {
  return render::screen_ray(view(world), screen_size(), flip(screen));
}

vec3 screen_to_world(const World& world, vec3 screen) {
  return render::screen_to_world(view(world), screen_size(), vec3(flip(vec2(screen)), screen.z));
}

vec3 world_to_screen(const World& world, vec3 point) {
  const vec3 s = render::world_to_screen(view(world), screen_size(), point);
  // The same flip serves both directions: in a 720 pixel high window, y 100 becomes 620 and 620
  // becomes 100. z is a distance and stays as it is.
  return vec3(flip(vec2(s)), s.z);
}

float near_clip(const World& world) { return view(world).near_clip; }
float far_clip(const World& world) { return view(world).far_clip; }

}  // namespace cy::main_camera
