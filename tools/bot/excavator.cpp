#include "bot/excavator.hpp"

#include <algorithm>
#include <cmath>

#include "bot/drive.hpp"
#include "platform/scene/vehicle_controller.hpp"

namespace cy::bot {
namespace {

constexpr float kCreep = 1.2f;        // m/s over the last metres: the bucket has to stop over its target
constexpr float kSlowDown = 6.0f;     // metres from the target where the creep begins
constexpr float kCruise = 4.0f;       // m/s on the way there
constexpr float kStandstill = 0.05f;  // m/s below which the excavator counts as stopped
constexpr double kLimit = 60;         // seconds before the run fails

// How far the bucket still has to go along the excavator's heading to be over the target.
float remaining(const GameObject& excavator, const GameObject& bucket, vec3 target) {
  vec3 heading = excavator.transform().forward();
  heading.y = 0;
  heading = glm::normalize(heading);
  vec3 gap = target - bucket.transform().position();
  gap.y = 0;
  return glm::dot(gap, heading);
}

}  // namespace

Task excavator_pour(Bot& bot, std::string excavator, std::string bucket, vec3 target, std::string pour, float within) {
  const double give_up = bot.now() + kLimit;
  for (;;) {
    GameObject& machine = bot.at(excavator);
    const auto* controller = machine.get_component<VehicleController>();
    if (!controller) bot.fail(excavator + " is not a vehicle");
    const float left = remaining(machine, bot.at(bucket), target);
    if (left < within) break;
    if (bot.now() > give_up) bot.fail("the bucket of " + excavator + " never reached its target");
    const float wanted = left < kSlowDown ? kCreep : kCruise;
    const float steer = std::round(bearing_to(machine, target) / 25.0f * 50.0f) / 50.0f;
    bot.axis("Horizontal", std::clamp(steer, -1.0f, 1.0f));
    bot.axis("Vertical", controller->speed() < wanted ? 1.0f : 0.0f);
    co_await bot.frame();
  }
  bot.axis("Horizontal", 0);
  bot.axis("Vertical", -1);
  co_await bot.until(
      [&] { return std::abs(bot.at(excavator).get_component<VehicleController>()->speed()) < kStandstill; }, 10,
      "the excavator to stand still");
  bot.axis("Vertical", 0);
  const float miss = ground_distance(bot.at(bucket).transform().position(), target);
  if (miss > 1.0f) bot.fail("the excavator stopped with its bucket " + std::to_string(miss) + " m from its target");
  bot.click(pour);
}

}  // namespace cy::bot
