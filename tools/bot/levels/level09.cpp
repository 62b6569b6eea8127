// Level 9: the freighter west along the quay to its berth; the quay crane sets its two containers
// on the blinking places on the quay; the loader takes the salt to the factory's hoist and tips
// it; the pallet jack takes the two salt pallets it left and backs them into the factory's drop zone. Each new
// instruction is read and its briefing closed with OK, as a person would.
#include "bot/drive.hpp"
#include "bot/pallet_jack.hpp"
#include "bot/tower_crane.hpp"

namespace cy::bot {
namespace {

Task close_briefing(Bot& bot, size_t instructions) {
  co_await bot.until([&] { return bot.instructions().size() >= instructions; }, 30,
                     "instruction " + std::to_string(instructions));
  co_await bot.seconds(1);
  bot.click("Canvas/MissionPanel/Card/btn_Close");
}

}  // namespace

CY_BOT_LEVEL(9) {
  const std::string level = "Levels/Level9/";
  co_await close_briefing(bot, 1);
  co_await drive_to(bot, level + "Freighter", bot.position(level + "Berth"),
                    {.done = [&] { return bot.tasks() >= 1; }});
  co_await close_briefing(bot, 2);
  co_await tower_set_all(bot, level + "QuayCrane", level + "UnloadStage/Container", level + "UnloadStage/Position", 2);

  const std::string loader = level + "SaltStage/Loader";
  co_await close_briefing(bot, 3);
  co_await drive_to(bot, loader, bot.position(level + "SaltStage/SaltBay"),
                    {.done = [&] { return !bot.active(level + "SaltStage/SaltBay"); }});

  // The jack waits at the factory's open side facing the two pallets the loader left in its lane:
  // forward onto each pallet, then straight back into the drop zone in the hall.
  const std::string jack = level + "ForkLifter";
  co_await close_briefing(bot, 4);
  for (int i = 0; i < 2; ++i) {
    const std::vector<vec3> to_pallet{bot.all(level + "ForkStage/Pallet").at(0)->transform().position()};
    co_await jack_take(bot, jack, to_pallet);
    co_await jack_back_into_zone(bot, jack);
  }
  co_await bot.until([&] { return !bot.outcome().empty(); }, 20, "the level's outcome");
}

}  // namespace cy::bot
