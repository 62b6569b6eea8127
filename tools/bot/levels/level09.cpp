// Level 9: the freighter west along the quay to its berth; the quay crane sets its two containers
// on the blinking places on the quay; the loader takes the salt to the factory's hoist and tips
// it; the pallet jack carries the two salt pallets into the factory's drop zone. Each new
// instruction is read and its briefing closed with OK, as a person would.
#include "bot/drive.hpp"
#include "bot/pallet_jack.hpp"
#include "bot/tower_crane.hpp"

namespace cy::bot {
namespace {

Task close_briefing(Bot& bot, size_t instructions) {
  co_await bot.until([&] { return bot.instructions().size() >= instructions; }, 30, "instruction " + std::to_string(instructions));
  co_await bot.seconds(1);
  bot.click("Canvas/MissionPanel/Card/btn_Close");
}

}  // namespace

CY_BOT_LEVEL(9) {
  const std::string level = "Levels/Level9/";
  co_await close_briefing(bot, 1);
  co_await drive_to(bot, level + "Freighter", bot.position(level + "Berth"), {.done = [&] { return bot.tasks() >= 1; }});
  co_await close_briefing(bot, 2);
  co_await tower_set_all(bot, level + "QuayCrane", level + "UnloadStage/Container", level + "UnloadStage/Position", 2);

  const std::string loader = level + "SaltStage/Loader";
  co_await close_briefing(bot, 3);
  co_await drive_to(bot, loader, bot.position(level + "SaltStage/SaltBay"),
                    {.done = [&] { return !bot.active(level + "SaltStage/SaltBay"); }});

  const std::string jack = level + "ForkLifter";
  co_await close_briefing(bot, 4);
  const vec3 zone = bot.position(level + "ForkStage/Thrower");
  const vec3 door = zone + vec3(12, 0, 0);  // in front of the hall's open side
  // The first pallet lies straight ahead of the parked jack; the second further east is taken on
  // a run along the row from the west, then the jack turns north and back to the hall.
  const vec3 first = bot.position(level + "ForkStage/Pallet[0]"), second = bot.position(level + "ForkStage/Pallet[1]");
  const std::vector<vec3> to_first{first};
  co_await jack_take(bot, jack, to_first);
  const std::vector<vec3> first_in{door, zone};
  co_await jack_deliver(bot, jack, first_in);
  co_await jack_back_up(bot, 5);
  const std::vector<vec3> to_second{first + vec3(-4, 0, 0.5f), second};
  co_await jack_take(bot, jack, to_second);
  const std::vector<vec3> second_in{second + vec3(2, 0, 6), door, zone};
  co_await jack_deliver(bot, jack, second_in);
  co_await bot.until([&] { return !bot.outcome().empty(); }, 20, "the level's outcome");
}

}  // namespace cy::bot
