/*
 * Works the tower crane by closed-loop steering: tower_over compares the hook with its point frame
 * by frame and sets the two axes until both errors are small. tower_pick and tower_place start
 * with it, then hold the Lower button until the hook's isPick flag changes, and tower_set_all
 * alternates the two. Waits that run out fail the run with a message.
 */
#include "bot/tower_crane.hpp"

#include <cmath>

#include "bot/drive.hpp"
#include "machines/cran_controller.hpp"
#include "machines/hook.hpp"

namespace cy::bot {
namespace {

constexpr float kSlewTolerance = 0.25f;    // metres of arc at the hook
constexpr float kTrolleyTolerance = 0.2f;  // metres along the jib
constexpr double kRaiseSeconds = 1.2;      // haul-in after a grab or a placement

CranController& crane_at(Bot& bot, const std::string& path) {
  auto* c = bot.at(path).get_component<CranController>();
  if (!c) bot.fail(path + " has no tower crane");
  return *c;
}

// A crane without a hook counts as carrying nothing.
bool carrying(CranController& crane) { return crane.hook && crane.hook->get_component<Hook>()->isPick; }

}  // namespace

Task tower_over(Bot& bot, std::string crane_path, vec3 point) {
  const double give_up = bot.now() + 60;
  for (;;) {
    CranController& crane = crane_at(bot, crane_path);
    const vec3 pivot = crane.rotatPart->transform().position();
    const vec3 hook = crane.hook->transform().position();
    const float radius = ground_distance(pivot, point);
    // The angle left to turn, times the radius, gives metres, so the tolerance means the same at
    // any reach: 0.1 rad is 2 m at a radius of 20 m and keeps the jib turning, but 0.2 m at 2 m,
    // which is close enough.
    const float arc = wrap_radians(ground_bearing(pivot, point) - ground_bearing(pivot, hook)) * radius;
    const float run = radius - ground_distance(pivot, hook);
    const bool slewed = std::abs(arc) < kSlewTolerance, run_out = std::abs(run) < kTrolleyTolerance;
    bot.axis("SCranRotateHor", slewed ? 0.0f : arc > 0 ? 1.0f : -1.0f);
    bot.axis("SCranRotateVer", run_out ? 0.0f : run > 0 ? 1.0f : -1.0f);
    // Leaves only after the axes were set in this pass, so both are already at 0 and the crane is
    // not left moving.
    if (slewed && run_out) break;
    if (bot.now() > give_up) bot.fail("the tower crane's hook did not reach its point");
    co_await bot.frame();
  }
}

Task tower_pick(Bot& bot, std::string crane_path, vec3 load) {
  co_await tower_over(bot, crane_path, load);
  const std::string controls = Bot::path_of(*crane_at(bot, crane_path).controls);
  co_await hold_until(
      bot, controls + "/Lower", [&] { return carrying(crane_at(bot, crane_path)); }, 20, "the hook to grab its load");
  // The crane is stopped for a while by the grab, so raising waits until that flag clears.
  co_await bot.until([&] { return !crane_at(bot, crane_path).stop; }, 5, "the crane to move again after the grab");
  co_await hold(bot, controls + "/Raise", kRaiseSeconds);
}

Task tower_place(Bot& bot, std::string crane_path, vec3 target) {
  co_await tower_over(bot, crane_path, target);
  const std::string controls = Bot::path_of(*crane_at(bot, crane_path).controls);
  co_await hold_until(
      bot, controls + "/Lower", [&] { return !carrying(crane_at(bot, crane_path)); }, 20,
      "the hook to set its load down");
  if (bot.active(controls)) co_await hold(bot, controls + "/Raise", kRaiseSeconds);
}

Task tower_set_all(Bot& bot, std::string crane, std::string loads, std::string targets, int count) {
  for (int i = 0; i < count; ++i) {
    const auto load = bot.all(loads);
    if (load.empty()) bot.fail("no load left at " + loads);
    co_await tower_pick(bot, crane, load.front()->transform().position());
    // Looked up only now, after the pick, so the target is the first one active at that moment.
    const auto target = bot.all(targets);
    if (target.empty()) bot.fail("no target left at " + targets);
    co_await tower_place(bot, crane, target.front()->transform().position());
  }
}

}  // namespace cy::bot
