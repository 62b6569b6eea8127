/*
 * Takes a pallet with the pallet jack and backs it into the drop zone, setting the driving axes
 * and then waiting on the jack's own state. The picked flag links the two moves: jack_take ends
 * once it is set, and jack_back_into_zone reverses until it clears, so the pallet has to be taken
 * first.
 */
#include "bot/pallet_jack.hpp"

#include "machines/pallet_jack.hpp"
#include "platform/scene/vehicle_controller.hpp"

namespace cy::bot {
namespace {

PalletJack& jack_at(Bot& bot, const std::string& path) {
  auto* j = bot.at(path).get_component<PalletJack>();
  if (!j) bot.fail(path + " has no pallet jack");
  return *j;
}

bool drivable(Bot& bot, const std::string& path) { return bot.at(path).get_component<VehicleController>()->canControl; }

// Walking pace: the fork meets the pallet or the zone gently enough to be steered onto it.
DriveOptions slow(std::function<bool()> done) {
  return {.arrive = 1.5f, .cruise = 3.0f, .approach = 1.5f, .slow_down = 6.0f, .done = std::move(done), .limit = 60};
}

}  // namespace

Task jack_take(Bot& bot, std::string jack, std::vector<vec3> route) {
  const DriveOptions options = slow([&] { return jack_at(bot, jack).picked; });
  co_await drive_route(bot, jack, route, options);
  // The drive can also end by arriving, which does not prove that the pallet was taken.
  if (!jack_at(bot, jack).picked) bot.fail("the pallet jack reached its pallet without taking it");
  co_await bot.until([&] { return drivable(bot, jack); }, 5, "the pallet jack to be drivable after taking its pallet");
}

Task jack_back_into_zone(Bot& bot, std::string jack) {
  // Read before moving, so the last wait counts this pallet alone: with 1 delivered before, it
  // waits for 2.
  const int before = jack_at(bot, jack).delivered();
  bot.axis("Horizontal", 0);
  bot.axis("Vertical", -1);
  co_await bot.until([&] { return !jack_at(bot, jack).picked; }, 30, "the pallet jack to back into the drop zone");
  bot.axis("Vertical", 0);
  co_await bot.until([&] { return jack_at(bot, jack).delivered() > before; }, 5, "the pallet to reach its drop point");
}

}  // namespace cy::bot
