// Level 5: the mobile crane onto its pad, the three concrete blocks each onto the target that
// opens after the one before, then the well plan dragged onto the pile of stones, where the well
// builds itself.
#include "bot/briefing.hpp"
#include "bot/drive.hpp"
#include "bot/mobile_crane.hpp"

namespace cy::bot {

CY_BOT_LEVEL(5) {
  const std::string level = "Levels/Level5/";
  const std::string crane = level + "MobileCrane";
  co_await close_briefing(bot);
  co_await drive_to(bot, crane, bot.position(level + "CranePad"),
                    {.arrive = 1, .cruise = 5, .approach = 2, .slow_down = 8});
  co_await park(bot, crane);
  for (int i = 0; i < 3; ++i) {
    // A placed block leaves the group, so the next one is always the first still in it.
    const auto blocks = bot.all(level + "Blocks/Block");
    if (blocks.empty()) bot.fail("no block left to set");
    co_await mobile_pick(bot, crane, blocks.front()->transform().position());
    const auto targets = bot.all(level + "Targets/Position");
    if (targets.empty()) bot.fail("no open target for block " + std::to_string(i));
    co_await mobile_place(bot, crane, targets.front()->transform().position());
  }
  co_await bot.until([&] { return bot.active(level + "WellStage/DragView"); }, 5, "the well plan's stage");
  co_await close_briefing(bot);
  co_await drag(bot, bot.position(level + "WellStage/PlanSlot/WellPlan"),
                bot.position(level + "WellStage/BricksLine/Slot"), 2.0);
  co_await bot.until([&] { return bot.outcome() == "complete"; }, 30, "the well to stand finished");
}

}  // namespace cy::bot
