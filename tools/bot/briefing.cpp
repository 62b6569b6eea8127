#include "bot/briefing.hpp"

#include <cmath>

namespace cy::bot {
namespace {
constexpr const char* kPanel = "Canvas/MissionPanel";
constexpr const char* kCard = "Canvas/MissionPanel/Card";
constexpr const char* kOk = "Canvas/MissionPanel/Card/btn_Close";
}  // namespace

Task close_briefing(Bot& bot) {
  co_await bot.until([&] { return bot.active(kCard) && std::abs(bot.at(kCard).transform().local_position().y) < 0.5f; },
                     5, "the briefing card to slide in");
  // A tap on a button is a click (press and release reach only the rig's hold controls).
  bot.click(kOk);
  co_await bot.until([&] { return !bot.active(kPanel); }, 5, "the briefing to close");
}

}  // namespace cy::bot
