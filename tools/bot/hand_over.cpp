/*
 * Runs a drive, a wait and the briefing's close in turn; the drive ends at the first progress
 * report, or on arrival without one.
 */
#include "bot/hand_over.hpp"

#include "bot/briefing.hpp"
#include "bot/drive.hpp"

namespace cy::bot {

Task truck_to_crane(Bot& bot, std::string level, std::string panel) {
  co_await drive_to(bot, level + "TruckAndTrailer/Truck", bot.position(level + "Destination"),
                    {.done = [&] { return bot.tasks() >= 1; }});
  co_await bot.until([&] { return bot.active(level + panel); }, 10, "the crane's panel at " + panel);
  co_await close_briefing(bot);
}

}  // namespace cy::bot
