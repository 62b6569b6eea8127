// Level 4: up the road with the ship building, then the tower crane sets the three modules on the
// three blinking berths east of its mast (the trailer leaves the modules at the top of the scene).
#include "bot/briefing.hpp"
#include "bot/drive.hpp"
#include "bot/hand_over.hpp"
#include "bot/tower_crane.hpp"

namespace cy::bot {

CY_BOT_LEVEL(4) {
  const std::string level = "Levels/Level4/";
  co_await close_briefing(bot);
  co_await truck_to_crane(bot, level, "TowerCrane/Controls");
  co_await tower_set_all(bot, level + "TowerCrane", "Modules/Module", level + "Position", 3);
}

}  // namespace cy::bot
