#include "bot/mobile_crane.hpp"

#include <cmath>

#include "bot/drive.hpp"
#include "machines/crane_motion.hpp"
#include "machines/hook.hpp"
#include "machines/mobile_tower_crane.hpp"
#include "platform/scene/vehicle_controller.hpp"

namespace cy::bot {
namespace {

constexpr float kSlewTolerance = 0.3f;   // metres of arc at the hook
constexpr float kReachTolerance = 0.3f;  // metres of radius
constexpr double kRaiseSeconds = 1.5;    // haul-in after a grab or a placement

MobileTowerCrane& crane_at(Bot& bot, const std::string& path) {
  auto* c = bot.at(path).get_component<MobileTowerCrane>();
  if (!c) bot.fail(path + " has no mobile crane");
  return *c;
}

// The slew from the hook's bearing to the point's, in radians: the short way round unless that
// runs past the superstructure's slewing limits, then the long way.
float slew_towards(const MobileTowerCrane& crane, vec3 pivot, vec3 hook, vec3 point) {
  float turn = wrap_radians(ground_bearing(pivot, point) - ground_bearing(pivot, hook));
  const float now = read_signed_angle(crane.body->transform(), 1), after = now + glm::degrees(turn);
  if (after > crane.maxBody) turn -= glm::two_pi<float>();
  else if (after < crane.minBody) turn += glm::two_pi<float>();
  return turn;
}

bool carrying(MobileTowerCrane& crane) { return crane.hook->get_component<Hook>()->isPick; }

// Whether the telescope can still move the hook outwards (-1) or inwards (+1).
bool telescope_free(MobileTowerCrane& crane, int command) {
  const float x = crane.extendPart1->transform().local_position().x;
  return command == -1 ? x > MobileTowerCrane::kTelescopeOut : x < MobileTowerCrane::kTelescopeIn;
}

}  // namespace

Task park(Bot& bot, std::string vehicle) {
  auto speed = [&] {
    auto* controller = bot.at(vehicle).get_component<VehicleController>();
    if (!controller) bot.fail(vehicle + " is not a vehicle");
    return controller->speed();
  };
  bot.axis("Vertical", -1);
  co_await bot.until([&] { return speed() < 0.1f; }, 10, vehicle + " to stop");
  bot.axis("Vertical", 0);
}

Task mobile_over(Bot& bot, std::string crane_path, vec3 point) {
  const double give_up = bot.now() + 60;
  for (;;) {
    MobileTowerCrane& crane = crane_at(bot, crane_path);
    const vec3 pivot = crane.body->transform().position();
    const vec3 hook = crane.hook->transform().position();
    const float radius = ground_distance(pivot, point);
    const float arc = slew_towards(crane, pivot, hook, point) * radius;
    const float reach = radius - ground_distance(pivot, hook);
    const bool slewed = std::abs(arc) < kSlewTolerance, reached = std::abs(reach) < kReachTolerance;
    bot.axis("MobilerCranRH", slewed ? 0.0f : arc > 0 ? 1.0f : -1.0f);
    // The telescope moves the hook out (-1) or in (+1); at its end the boom luffs down or up instead.
    const int telescope = reached ? 0 : reach > 0 ? -1 : 1;
    const bool by_telescope = telescope != 0 && telescope_free(crane, telescope);
    bot.axis("MobilerCraneLH", by_telescope ? static_cast<float>(telescope) : 0.0f);
    bot.axis("MobilerCraneRV", telescope != 0 && !by_telescope ? static_cast<float>(-telescope) : 0.0f);
    if (slewed && reached) break;
    if (bot.now() > give_up) bot.fail("the mobile crane's hook did not reach its point");
    co_await bot.frame();
  }
}

Task mobile_pick(Bot& bot, std::string crane_path, vec3 load) {
  co_await mobile_over(bot, crane_path, load);
  bot.axis("MobilerCraneLV", -1);
  co_await bot.until([&] { return carrying(crane_at(bot, crane_path)); }, 20,
                     "the mobile crane's hook to grab its load");
  bot.axis("MobilerCraneLV", 0);
  co_await bot.until([&] { return !crane_at(bot, crane_path).stop; }, 5,
                     "the mobile crane to move again after the grab");
  co_await hold_axis(bot, "MobilerCraneLV", 1, kRaiseSeconds);
}

Task mobile_place(Bot& bot, std::string crane_path, vec3 target) {
  co_await mobile_over(bot, crane_path, target);
  bot.axis("MobilerCraneLV", -1);
  co_await bot.until([&] { return !carrying(crane_at(bot, crane_path)); }, 20,
                     "the mobile crane's hook to set its load down");
  bot.axis("MobilerCraneLV", 0);
  co_await hold_axis(bot, "MobilerCraneLV", 1, kRaiseSeconds);
}

}  // namespace cy::bot
