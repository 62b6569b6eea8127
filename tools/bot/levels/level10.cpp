// Level 10: the loader with the gate parts up the road to its marker; the tower crane that comes
// with the hand-over sets the two pillars, then (once the leaves hang and the view has turned) the
// beam across them, then (once the lamps are fixed) the sign, whose placement rolls the credits.
#include "bot/briefing.hpp"
#include "bot/drive.hpp"
#include "bot/tower_crane.hpp"
#include "machines/hook.hpp"

namespace cy::bot {
namespace {

const std::string kLevel = "Levels/Level10/";
const std::string kStage = kLevel + "CraneStage/";
const std::string kCrane = kStage + "TowerCrane";

// Each group of parts comes with its briefing; its parts go onto its own markers.
Task set_group(Bot& bot, const std::string& group, const std::string& part, int count) {
  co_await bot.until([&] { return bot.active(kStage + group); }, 15, "the parts of " + group);
  co_await close_briefing(bot);
  co_await tower_set_all(bot, kCrane, kStage + group + "/" + part, kStage + group + "/Position", count);
}

// The sign, last of all: once it is set the crane's panel goes for the credits, so the hook is only
// lowered until it lets go and never raised again.
Task set_sign(Bot& bot) {
  co_await bot.until([&] { return bot.active(kStage + "Group2"); }, 15, "the sign");
  co_await close_briefing(bot);
  co_await tower_pick(bot, kCrane, bot.position(kStage + "Group2/Sign"));
  co_await tower_over(bot, kCrane, bot.position(kStage + "Group2/Position"));
  const Hook& hook = *bot.at(kCrane + "/Hook").get_component<Hook>();
  co_await hold_until(
      bot, kCrane + "/Controls/Lower", [&] { return !hook.isPick; }, 20, "the sign to be set");
}

}  // namespace

CY_BOT_LEVEL(10) {
  co_await close_briefing(bot);
  co_await drive_to(bot, kLevel + "Loader", bot.position(kLevel + "Destination"),
                    {.done = [&] { return bot.tasks() >= 1; }});
  co_await bot.until([&] { return bot.active(kCrane + "/Controls"); }, 10, "the tower crane's panel");
  co_await set_group(bot, "Group0", "Pillar", 2);
  co_await set_group(bot, "Group1", "Beam", 1);
  co_await set_sign(bot);
  co_await bot.until([&] { return bot.outcome() == "credits"; }, 5, "the credits");
}

}  // namespace cy::bot
