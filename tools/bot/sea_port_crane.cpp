#include "bot/sea_port_crane.hpp"

#include <cmath>

#include "bot/drive.hpp"
#include "machines/hook.hpp"
#include "machines/sea_port_crane.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/ui/layout.hpp"

namespace cy::bot {
namespace {

constexpr float kTrolleyTolerance = 0.15f;  // metres along the track
constexpr float kClearHeight = 14.0f;       // the hook's height above the ground when lifting clear
constexpr double kMoveLimit = 30;           // seconds for one trolley run or rope move

SeaPortCrane& crane_at(Bot& bot, const std::string& path) {
  auto* c = bot.at(path).get_component<SeaPortCrane>();
  if (!c) bot.fail(path + " has no sea-port crane");
  return *c;
}

// Where the first active object at `path` stands; none fails the run.
vec3 first_position(Bot& bot, const std::string& path, const char* what) {
  const auto found = bot.all(path);
  if (found.empty()) bot.fail(std::string("no ") + what + " left at " + path);
  return found.front()->transform().position();
}

bool carrying(SeaPortCrane& crane) { return crane.hook->get_component<Hook>()->isPick; }

std::string trolley_slider(Bot& bot, const std::string& crane) {
  return Bot::path_of(crane_at(bot, crane).scrollSlider->game_object());
}
std::string rope_slider(Bot& bot, const std::string& crane) {
  return Bot::path_of(crane_at(bot, crane).ropeSlider->game_object());
}

// How far the point lies from the hook along the track, positive towards the crane's +Z.
float along_track(SeaPortCrane& crane, vec3 point) {
  const vec3 track = crane.scrollPart->transform().parent()->transform().forward();
  return glm::dot(point - crane.hook->transform().position(), track);
}

// The last load of a stage may take the crane's panel away as it lands: then the work is done.
Task lift_clear(Bot& bot, std::string crane) {
  auto panel_up = [&] { return crane_at(bot, crane).ropeSlider->game_object().active_in_hierarchy(); };
  if (!panel_up()) co_return;
  co_await set_slider(bot, rope_slider(bot, crane), 1);
  co_await bot.until([&] { return !panel_up() || crane_at(bot, crane).hook->transform().position().y >= kClearHeight; },
                     kMoveLimit, "the sea-port crane's hook to come up");
  if (panel_up()) co_await set_slider(bot, rope_slider(bot, crane), 0);
}

}  // namespace

Task set_slider(Bot& bot, std::string path, float value) {
  Slider* slider = bot.at(path).get_component<Slider>();
  if (!slider) bot.fail(path + " is not a slider");
  if (slider->value() == value) co_return;
  const glm::ivec2 window = main_camera::window_size();
  const auto at = ui::place(slider->game_object(), window);
  if (!at) bot.fail(path + " is not on a canvas");
  const render::Rect r = at->rect();
  // Well inside the track, by the share of the value; the overlay counts y from the bottom.
  const float share = 0.5f + 0.4f * value;
  const vec2 point{r.x + share * r.width, static_cast<float>(window.y) - (r.y + r.height / 2)};
  bot.pointer("down", point);
  co_await bot.frame();
  if (slider->value() != value) bot.fail(path + " did not take the value " + std::to_string(value));
  bot.pointer("up", point);
}

Task port_over(Bot& bot, std::string crane, vec3 point) {
  const std::string slider = trolley_slider(bot, crane);
  const double give_up = bot.now() + kMoveLimit;
  for (;;) {
    const float run = along_track(crane_at(bot, crane), point);
    if (std::abs(run) < kTrolleyTolerance) break;
    co_await set_slider(bot, slider, run > 0 ? -1.0f : 1.0f);
    if (bot.now() > give_up)
      bot.fail("the sea-port crane's trolley stopped " + std::to_string(run) + " m short of its point along the track");
    co_await bot.frame();
  }
  co_await set_slider(bot, slider, 0);
}

Task port_pick(Bot& bot, std::string crane, vec3 load) {
  co_await port_over(bot, crane, load);
  co_await set_slider(bot, rope_slider(bot, crane), -1);
  co_await bot.until([&] { return carrying(crane_at(bot, crane)); }, kMoveLimit,
                     "the sea-port crane's hook to grab its load");
  co_await bot.until([&] { return !crane_at(bot, crane).stop; }, 5, "the sea-port crane to move again after the grab");
  co_await lift_clear(bot, crane);
}

Task port_place(Bot& bot, std::string crane, vec3 target) {
  co_await port_over(bot, crane, target);
  co_await set_slider(bot, rope_slider(bot, crane), -1);
  co_await bot.until([&] { return !carrying(crane_at(bot, crane)); }, kMoveLimit,
                     "the sea-port crane to set its load down");
  co_await lift_clear(bot, crane);
}

Task port_set_all(Bot& bot, std::string crane, std::string loads, std::string targets, int count) {
  for (int i = 0; i < count; ++i) {
    co_await port_pick(bot, crane, first_position(bot, loads, "load"));
    co_await port_place(bot, crane, first_position(bot, targets, "target"));
  }
}

}  // namespace cy::bot
