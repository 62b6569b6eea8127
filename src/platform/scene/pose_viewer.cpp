/*
 * Runs one frame in a fixed order: the toggle key, then the flight from held keys and pointer,
 * then the readout and outlines, so that the readout describes the pose just flown to. Position,
 * yaw and pitch are kept in the viewer and written to a camera object of its own; they are read
 * from the scene only when switching on. Switching on saves the time scale, takes the keyboard and
 * creates that camera, and switching off undoes all three. The outlines are rebuilt each frame by
 * walking the active objects and projecting their boxes through the main camera.
 */
#include "platform/scene/pose_viewer.hpp"

#include <SDL_keycode.h>

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object_path.hpp"
#include "platform/input/input_system.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_query.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {
namespace {

constexpr int kViewerDepth = 1 << 20;          // over every camera of a scene
constexpr float kSpeed = 12, kFastSpeed = 48;  // metres a second
constexpr float kTurn = 0.2f;                  // degrees a pixel
constexpr float kKeyTurn = 60;                 // degrees a second
const glm::vec4 kOutline{1.0f, 0.85f, 0.1f, 1.0f};

// The format must take exactly three floating-point values. Six significant digits each, as "%g"
// gives, fit well within the buffer; snprintf would cut anything longer.
std::string numbers(vec3 v, const char* format) {
  char text[96];
  std::snprintf(text, sizeof text, format, v.x, v.y, v.z);
  return text;
}

// Whether the viewer outlines `o`: a trigger volume, or a marker the chains look for.
bool outlined(const GameObject& o) {
  // These count without any collider; outline_box then supplies the metre cube.
  if (o.name == "Position" || o.tag == "Destination") return true;
  for (auto& c : o.components())
    if (auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->isTrigger && c->enabled())
      return true;
  return false;
}

// The box the outline frames: the box collider's, else a metre around the object's origin.
std::pair<vec3, vec3> outline_box(const GameObject& o) {
  // Centre and size are in the object's own space, and add_frame takes the corners through its
  // transform. A trigger of another shape gets the metre cube.
  if (auto* box = o.get_component<BoxCollider>()) return {box->center, box->size};
  return {vec3(0), vec3(1)};
}

void add_frame(World& world, GameObject& o, glm::ivec2 pixels, render::Overlay& out) {
  const auto [centre, size] = outline_box(o);
  // The bounds start inside out, so the first corner replaces both.
  glm::vec2 low(1e9f), high(-1e9f);
  for (int i = 0; i < 8; ++i) {
    // Three bits of i choose the signs: i = 5 (binary 101) gives +x, -y, +z.
    const vec3 corner = centre + size * 0.5f * vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const vec3 screen = main_camera::world_to_screen(world, o.transform().transform_point(corner));
    if (screen.z <= 0) return;  // partly behind the camera: no frame that means anything
    low = glm::min(low, glm::vec2(screen));
    high = glm::max(high, glm::vec2(screen));
  }
  // Only a frame wholly outside the window is dropped; one that overlaps an edge stays.
  if (high.x < 0 || high.y < 0 || low.x > pixels.x || low.y > pixels.y) return;
  // Screen points have their origin at the top; the overlay's is at the bottom.
  const float left = low.x, right = high.x, top = static_cast<float>(pixels.y) - low.y,
              bottom = static_cast<float>(pixels.y) - high.y;
  // In a window 600 pixels high, screen rows 100 to 250 become top 500 and bottom 350. The bars
  // lie inside that rectangle.
  constexpr float kLine = 2;
  out.push_back(render::OverlayQuad{{left, bottom, right - left, kLine}, kOutline});
  out.push_back(render::OverlayQuad{{left, top - kLine, right - left, kLine}, kOutline});
  out.push_back(render::OverlayQuad{{left, bottom, kLine, top - bottom}, kOutline});
  out.push_back(render::OverlayQuad{{right - kLine, bottom, kLine, top - bottom}, kOutline});
  out.push_back(render::OverlayText{{left + 4, top - 22, 400, 18}, o.name, render::TextStyle{14, kOutline}});
}

// An inactive object ends the walk for its whole subtree.
void walk_outlines(World& world, GameObject& o, glm::ivec2 pixels, render::Overlay& out) {
  if (!o.active_in_hierarchy()) return;
  if (outlined(o)) add_frame(world, o, pixels, out);
  for (auto& child : o.children()) walk_outlines(world, *child, pixels, out);
}

}  // namespace

// Rounding goes through whole steps: 1.234 at a step of 0.01 becomes 123 steps, so 1.23. "%g" then
// drops trailing zeros and the float noise of the multiplication.
std::string pose_json(vec3 position, vec3 euler_degrees) {
  auto round_to = [](vec3 v, float step) {
    vec3 r = glm::round(v / step) * step;
    // A small negative such as -0.004 rounds to minus zero, which equals zero, so the assignment
    // replaces it with the positive one.
    for (int i = 0; i < 3; ++i)
      if (r[i] == 0) r[i] = 0;  // no "-0"
    return r;
  };
  return "{\"position\": [" + numbers(round_to(position, 0.01f), "%g, %g, %g") + "], \"rotation\": [" +
         numbers(round_to(euler_degrees, 0.1f), "%g, %g, %g") + "]}";
}

render::Overlay trigger_outlines(World& world, glm::ivec2 pixels) {
  render::Overlay out;
  for (auto& root : world.roots()) walk_outlines(world, *root, pixels, out);
  return out;
}

void PoseViewer::begin_frame(World& world) {
  InputSystem* input = InputSystem::current();
  if (!input) return;
  const devices::InputState& state = input->state();
  // Switching on goes straight on to fly and report in the same frame; switching off ends the
  // frame's work here.
  if (state.key_went_down("F2")) on_ ? switch_off(world) : switch_on(world);
  if (!on_) return;
  fly(world, state);
  report(world, state);
}

// Needs a current input system, which begin_frame has already checked.
void PoseViewer::switch_on(World& world) {
  on_ = true;
  saved_scale_ = world.time().scale;
  world.time().scale = 0;  // the scene stands still while it is looked at
  // Looked up before the viewer's camera exists, since that one would win by depth. Without a main
  // camera the pose of the last use stays. Roll is not taken over.
  if (Camera* main = main_camera::find(world)) {
    position_ = main->game_object().transform().position();
    const vec3 euler = main->game_object().transform().euler();
    pitch_ = euler.x;
    yaw_ = euler.y;
  }
  InputSystem::current()->take_keyboard(true);  // C copies, W A S D fly: none of them reach the game
  camera_ = &world.create("PoseViewerCamera");
  camera_->add_component<Camera>().depth = kViewerDepth;
  camera_->get_component<Camera>()->farClip = 2000;
  // Otherwise a first drag would turn by the whole way from an outdated pointer position.
  last_pointer_ = InputSystem::current()->state().pointer_position();
}

void PoseViewer::give_keyboard_back() {
  if (InputSystem* input = InputSystem::current()) input->take_keyboard(false);
}

void PoseViewer::switch_off(World& world) {
  on_ = false;
  give_keyboard_back();
  world.time().scale = saved_scale_;
  if (camera_) world.destroy(*camera_);
  camera_ = nullptr;
  out_.show("");
  out_.draw({});
}

// The old camera must not be destroyed here, only forgotten, even when the viewer is off.
void PoseViewer::scene_replaced(World&) {
  camera_ = nullptr;  // gone with the scene
  if (!on_) return;
  on_ = false;
  give_keyboard_back();
  out_.show("");
  out_.draw({});
}

void PoseViewer::fly(World& world, const devices::InputState& input) {
  // The scaled delta is zero while the viewer holds the scene still, so flying needs the unscaled
  // one.
  const float dt = world.time().unscaled_delta;
  const glm::vec2 pointer = input.pointer_position();
  if (input.mouse_held(devices::MouseButton::right)) {
    // 50 pixels to the right turn the view by 10 degrees. Pitch stops short of the vertical.
    yaw_ += (pointer.x - last_pointer_.x) * kTurn;
    pitch_ = std::clamp(pitch_ + (pointer.y - last_pointer_.y) * kTurn, -89.0f, 89.0f);
  }
  // Updated with the button up too, so a drag counts only from where it begins.
  last_pointer_ = pointer;
  const float turn = kKeyTurn * dt;  // the arrow keys turn too (laptops, scripts)
  if (input.key_held("Left")) yaw_ -= turn;
  if (input.key_held("Right")) yaw_ += turn;
  if (input.key_held("Up")) pitch_ = std::max(pitch_ - turn, -89.0f);
  if (input.key_held("Down")) pitch_ = std::min(pitch_ + turn, 89.0f);
  const quat rotation = from_euler({pitch_, yaw_, 0});
  const vec3 forward = rotation * vec3(0, 0, 1), right = rotation * vec3(1, 0, 0);
  vec3 move(0);
  if (input.key_held("W")) move += forward;
  if (input.key_held("S")) move -= forward;
  if (input.key_held("D")) move += right;
  if (input.key_held("A")) move -= right;
  // Up and down follow the world's axis, while W and S follow the view, pitch included.
  if (input.key_held("E")) move.y += 1;
  if (input.key_held("Q")) move.y -= 1;
  const bool fast = input.key_held(SDLK_LSHIFT) || input.key_held(SDLK_RSHIFT);
  // Normalising keeps diagonals from being faster; the length test avoids dividing by zero when
  // opposite keys cancel out.
  if (glm::length(move) > 0) position_ += glm::normalize(move) * (fast ? kFastSpeed : kSpeed) * dt;
  if (!camera_) return;
  camera_->transform().set_position(position_);
  camera_->transform().set_rotation(rotation);
}

void PoseViewer::report(World& world, const devices::InputState& input) {
  const vec3 euler{pitch_, yaw_, 0};
  std::string text = "pose viewer (F2 leaves, C copies, P saves the view)   camera " + pose_json(position_, euler);
  // The camera's pose is the fallback; a hit replaces it with the pose of the object, not of the
  // point hit.
  std::string copied = pose_json(position_, euler);
  const render::Ray ray = main_camera::screen_ray(world, input.pointer_position());
  if (const std::optional<RayHit> hit = ray_cast(world, ray.origin, ray.direction, true)) {
    const GameObject& o = *hit->object;
    copied = pose_json(o.transform().position(), o.transform().euler());
    text += "\nunder the pointer: " + path_to(o) + " " + copied + "   local " +
            pose_json(o.transform().local_position(), o.transform().local_euler());
  }
  if (input.key_went_down("C")) {
    out_.copy(copied);
    log::info("pose viewer: copied " + copied);
  }
  // The count goes on when the viewer is switched off and on, so one viewer does not reuse a name.
  if (input.key_went_down("P")) out_.screenshot("pose-view-" + std::to_string(++shots_) + ".png");
  out_.show(text);
  out_.draw(trigger_outlines(world, out_.pixels()));
}

}  // namespace cy
