// Level 8: the furniture up the road to the quay, the sea-port crane lifts the two crates off the
// trailer onto the freighter's berths, then the loader takes the rest of the furniture to the
// warehouse, whose marker completes the level.
#include "bot/drive.hpp"
#include "bot/hand_over.hpp"
#include "bot/sea_port_crane.hpp"

namespace cy::bot {

CY_BOT_LEVEL(8) {
  const std::string level = "Levels/Level8/";
  co_await truck_to_crane(bot, level, "SeaPortCrane/PortControls");
  co_await port_set_all(bot, level + "SeaPortCrane", level + "TruckAndTrailer/Trailer/Crate", level + "Position", 2);
  co_await bot.until([&] { return bot.active(level + "LoaderStage/Loader"); }, 5, "the loader");
  co_await drive_to(bot, level + "LoaderStage/Loader", bot.position(level + "LoaderStage/Warehouse"),
                    {.done = [&] { return !bot.outcome().empty(); }});
}

}  // namespace cy::bot
