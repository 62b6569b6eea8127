// Level 6: the container up the road to the quay, the sea-port crane lifts it off the trailer onto
// the freighter's berth, then the well plan is dragged onto the pile of stones and the well builds
// itself until it stands finished.
#include "bot/drive.hpp"
#include "bot/hand_over.hpp"
#include "bot/sea_port_crane.hpp"

namespace cy::bot {

CY_BOT_LEVEL(6) {
  const std::string level = "Levels/Level6/";
  co_await truck_to_crane(bot, level, "SeaPortCrane/PortControls");
  co_await port_set_all(bot, level + "SeaPortCrane", level + "TruckAndTrailer/Trailer/Container", level + "Position",
                        1);
  co_await bot.until([&] { return bot.active(level + "DragView"); }, 5, "the well plan's stage");
  co_await drag(bot, bot.position(level + "PlanSlot/WellPlan"), bot.position(level + "BricksLine/Slot"), 2.0);
  co_await bot.until([&] { return !bot.outcome().empty(); }, 60, "the well to stand finished");
}

}  // namespace cy::bot
