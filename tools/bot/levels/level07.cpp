// Level 7: the ship with the containers to the quay, the excavator pours gravel into the skip of
// the mixer, and the well plan is dragged onto its pile of stones.
#include "bot/briefing.hpp"
#include "bot/drive.hpp"
#include "bot/excavator.hpp"

namespace cy::bot {

CY_BOT_LEVEL(7) {
  const std::string level = "Levels/Level7/";
  co_await close_briefing(bot);
  co_await drive_to(bot, level + "Ship", bot.position(level + "Berth"), {.done = [&] { return bot.tasks() >= 1; }});
  co_await bot.until([&] { return bot.active(level + "ExcavatorStage"); }, 10, "the excavator's hand-over");
  co_await close_briefing(bot);
  co_await excavator_pour(bot, level + "Excavator", level + "Excavator/Upper/Boom/Stick/Tip/Bucket",
                          bot.position(level + "Mixer/UpComing"), level + "ExcavatorStage/PourControls/Pour");
  co_await bot.until([&] { return bot.active(level + "WellSite"); }, 20, "the skip to reach the mixer drum");
  co_await close_briefing(bot);
  co_await drag(bot, bot.position(level + "PlanSlot/WellPlan"), bot.position(level + "Pile"), 1.5);
  co_await bot.until([&] { return bot.outcome() == "complete"; }, 60, "the well to be finished");
}

}  // namespace cy::bot
