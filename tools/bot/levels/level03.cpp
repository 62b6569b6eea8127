// Level 3: the tug to the broken-down ship, the mobile crane from its street onto the quay pad to
// hang the chain between the two ships, the tow along the quay to the shipyard berth, and the
// loader with the sand to the fill pit by the berth.
#include "bot/briefing.hpp"
#include "bot/drive.hpp"
#include "bot/mobile_crane.hpp"

namespace cy::bot {

CY_BOT_LEVEL(3) {
  const std::string level = "Levels/Level3/";
  co_await close_briefing(bot);
  co_await drive_to(bot, level + "Ship", bot.position(level + "WreckMarker"),
                    {.cruise = 6, .done = [&] { return bot.tasks() >= 1; }});
  co_await bot.until([&] { return bot.active(level + "MobileCrane/MobileControls"); }, 10, "the mobile crane's panel");
  co_await close_briefing(bot);

  const std::string crane = level + "MobileCrane";
  co_await drive_to(bot, crane, bot.position(level + "CranePad"),
                    {.arrive = 1, .cruise = 5, .approach = 2, .slow_down = 8});
  co_await park(bot, crane);
  co_await mobile_pick(bot, crane, bot.position(level + "Chain"));
  co_await mobile_place(bot, crane, bot.position(level + "ChainStage/Position"));

  co_await bot.until([&] { return bot.instructions().size() >= 3; }, 10, "the tug to be handed back");
  co_await close_briefing(bot);
  co_await drive_to(bot, level + "Ship", bot.position(level + "TowBerth"),
                    {.cruise = 6, .done = [&] { return bot.tasks() >= 3; }});

  co_await bot.until([&] { return bot.active(level + "LoaderStage/Loader"); }, 5, "the loader");
  co_await close_briefing(bot);
  co_await drive_to(bot, level + "LoaderStage/Loader", bot.position(level + "LoaderStage/SandMarker"),
                    {.arrive = 1, .done = [&] { return !bot.active(level + "LoaderStage/SandMarker"); }});
  co_await bot.until([&] { return bot.outcome() == "complete"; }, 15, "the sand to be tipped");
}

}  // namespace cy::bot
