// Level 10: the loader with the gate parts up the road to its marker; the tower crane that comes
// with the hand-over sets the two pillars, then (once the leaves hang and the view has turned) the
// beam across them, then (once the lamps are fixed) the sign, whose placement rolls the credits.
#include "bot/drive.hpp"
#include "bot/tower_crane.hpp"

namespace cy::bot {
namespace {

const std::string kLevel = "Levels/Level10/";
const std::string kStage = kLevel + "CraneStage/";
const std::string kCrane = kStage + "TowerCrane";

// A person reads the instruction and closes the card with its OK button.
Task read_briefing(Bot& bot) {
  const std::string ok = "Canvas/MissionPanel/Card/btn_Close";
  co_await bot.until([&] { return bot.active(ok); }, 5, "the briefing card");
  co_await bot.seconds(1.0);
  bot.click(ok);
}

// Each group of parts shows with the briefing "Place next parts"; its parts go onto its markers.
Task set_group(Bot& bot, const std::string& group, const std::string& part, int count) {
  co_await bot.until([&] { return bot.active(kStage + group); }, 15, "the parts of " + group);
  co_await read_briefing(bot);
  co_await tower_set_all(bot, kCrane, kStage + group + "/" + part, kStage + group + "/Position", count);
}

}  // namespace

CY_BOT_LEVEL(10) {
  co_await read_briefing(bot);
  co_await drive_to(bot, kLevel + "Loader", bot.position(kLevel + "Destination"), {.done = [&] { return bot.tasks() >= 1; }});
  co_await bot.until([&] { return bot.active(kCrane + "/Controls"); }, 10, "the tower crane's panel");
  co_await set_group(bot, "Group0", "Pillar", 2);
  co_await set_group(bot, "Group1", "Beam", 1);
  co_await set_group(bot, "Group2", "Sign", 1);
  co_await bot.until([&] { return bot.outcome() == "credits"; }, 5, "the credits");
}

}  // namespace cy::bot
