// Level 2: the ship modules up the road to the shipyard, the tower crane sets them on the berth,
// then the loader is driven to the gate.
#include "bot/briefing.hpp"
#include "bot/drive.hpp"
#include "bot/hand_over.hpp"
#include "bot/tower_crane.hpp"

namespace cy::bot {

CY_BOT_LEVEL(2) {
  const std::string level = "Levels/Level2/";
  co_await close_briefing(bot);
  co_await truck_to_crane(bot, level, "TowerCrane/Controls");
  co_await tower_set_all(bot, level + "TowerCrane", "Modules/Module", level + "Position", 3);
  co_await bot.until([&] { return bot.active(level + "LoaderStage/Loader"); }, 10, "the loader");
  co_await drive_to(bot, level + "LoaderStage/Loader", bot.position(level + "LoaderStage/Gate"),
                    {.done = [&] { return !bot.outcome().empty(); }});
}

}  // namespace cy::bot
