#include "bot/drive.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/vehicle_controller.hpp"

namespace cy::bot {
namespace {

// Full steering lock for this many degrees of heading error.
constexpr float kFullLockDegrees = 25.0f;

// Pedal for the wanted speed: full throttle below it, a light brake well above it.
float pedal(float speed, float wanted) {
  if (speed < wanted - 0.3f) return 1.0f;
  if (speed > wanted + 1.5f) return -0.4f;
  return 0.0f;
}

}  // namespace

float bearing_to(const GameObject& object, vec3 target) {
  const vec3 local = object.transform().inverse_transform_point(target);
  return glm::degrees(std::atan2(local.x, local.z));
}

float ground_distance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

float ground_bearing(vec3 from, vec3 to) { return std::atan2(to.x - from.x, to.z - from.z); }

float wrap_radians(float radians) {
  while (radians > glm::pi<float>()) radians -= glm::two_pi<float>();
  while (radians < -glm::pi<float>()) radians += glm::two_pi<float>();
  return radians;
}

Task drive_route(Bot& bot, std::string vehicle, std::vector<vec3> points, DriveOptions o) {
  for (size_t i = 0; i < points.size(); ++i) {
    const bool last = i + 1 == points.size();
    const vec3 target = points[i];
    const double give_up = bot.now() + o.limit;
    for (;;) {
      // First: what ends the drive may also have taken the vehicle away (a parked car moves under the deck).
      if (o.done && o.done()) break;
      GameObject& car = bot.at(vehicle);
      const auto* controller = car.get_component<VehicleController>();
      if (!controller) bot.fail(vehicle + " is not a vehicle");
      const float distance = ground_distance(car.transform().position(), target);
      if (distance < o.arrive) break;
      if (bot.now() > give_up)
        bot.fail("could not drive " + vehicle + " to its target (" + std::to_string(distance) + " m short)");
      const float wanted = last && distance < o.slow_down ? o.approach : o.cruise;
      // In steps of 1/50 as a thumb on the stick would settle, not every frame's tiny correction.
      const float steer = std::round(bearing_to(car, target) / kFullLockDegrees * 50.0f) / 50.0f;
      bot.axis(o.steer_axis, std::clamp(steer, -1.0f, 1.0f));
      bot.axis(o.throttle_axis, pedal(controller->speed(), wanted));
      co_await bot.frame();
    }
    if (o.done && o.done()) break;
  }
  bot.axis(o.steer_axis, 0);
  bot.axis(o.throttle_axis, 0);
}

Task drive_to(Bot& bot, std::string vehicle, vec3 target, DriveOptions options) {
  co_await drive_route(bot, std::move(vehicle), std::vector<vec3>(1, target), std::move(options));
}

Task tap(Bot& bot, std::string path) {
  bot.press(path);
  co_await bot.frame();
  bot.release(path);
}

namespace {
// A control that a stage's end hid meanwhile was let go by hiding it: there is nothing to release.
void release_if_shown(Bot& bot, const std::string& path) {
  if (bot.active(path)) bot.release(path);
}
}  // namespace

Task hold(Bot& bot, std::string path, double seconds) {
  bot.press(path);
  co_await bot.seconds(seconds);
  release_if_shown(bot, path);
}

Task hold_until(Bot& bot, std::string path, std::function<bool()> done, double limit, std::string what) {
  bot.press(path);
  co_await bot.until(std::move(done), limit, std::move(what));
  release_if_shown(bot, path);
}

Task hold_axis(Bot& bot, std::string axis, float value, double seconds) {
  bot.axis(axis, value);
  co_await bot.seconds(seconds);
  bot.axis(axis, 0);
}

Task drag(Bot& bot, vec3 from, vec3 to, double seconds) {
  auto screen = [&](vec3 p) {
    auto s = bot.screen_point(p);
    if (!s) bot.fail("a drag point is behind the camera");
    return *s;
  };
  const double start = bot.now();
  bot.pointer("down", screen(from));
  co_await bot.frame();
  for (;;) {
    const float k = static_cast<float>(std::min(1.0, (bot.now() - start) / seconds));
    // Re-projected every frame: the camera may move while the finger does.
    bot.pointer("move", glm::mix(screen(from), screen(to), k));
    if (k >= 1.0f) break;
    co_await bot.frame();
  }
  co_await bot.frame();
  bot.pointer("up", screen(to));
}

}  // namespace cy::bot
