// Level 1: the two cars up the carrier's ramp onto their markers, the computer car parks by itself,
// then the carrier truck up the road to the port.
#include "bot/briefing.hpp"
#include "bot/drive.hpp"

namespace cy::bot {
namespace {

const std::string kLevel = "Levels/Level1/";
const std::string kDeck = kLevel + "Carrier/LiftBase/Jack/";

// Up the road behind the carrier, straight up its ramp and along the deck to a parking place. The
// drive aims past the place and goes on until the car meets the marker, which takes it over (and
// moves it under the deck, so the drive ends there): a car let go short of it brakes to a stop.
Task park(Bot& bot, const std::string& car, const std::string& marker) {
  const vec3 place = bot.position(marker + "/Pose");
  const vec3 ramp_foot = bot.position(kLevel + "RampFootA");
  DriveOptions gentle;
  gentle.arrive = 1.5f;
  gentle.cruise = 6.0f;
  gentle.approach = 2.5f;
  gentle.slow_down = 8.0f;
  gentle.done = [&] { return !bot.active(marker); };
  std::vector<vec3> route;
  route.push_back(ramp_foot - vec3(0, 0, 5));
  route.push_back(ramp_foot);
  route.push_back(place + vec3(0, 0, gentle.arrive));
  co_await drive_route(bot, kLevel + car, route, gentle);
  co_await bot.until([&] { return !bot.active(marker); }, 5, car + " reaching its marker");
}

}  // namespace

CY_BOT_LEVEL(1) {
  co_await close_briefing(bot);
  co_await park(bot, "CarA", kDeck + "Position[0]");
  co_await bot.until([&] { return bot.tasks() >= 1; }, 5, "the first parking");
  co_await park(bot, "CarB", kDeck + "Position[1]");
  // The lift rises and the computer car drives onto the lower deck; then the truck is handed over.
  co_await bot.until([&] { return bot.active(kLevel + "CarrierTruck"); }, 40, "the carrier truck");
  co_await close_briefing(bot);
  co_await drive_to(bot, kLevel + "CarrierTruck", bot.position(kLevel + "PortRun/Destination"),
                    {.done = [&] { return bot.tasks() >= 4; }});
}

}  // namespace cy::bot
