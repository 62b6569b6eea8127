#include "shell/level_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "shell/level_rules.hpp"
#include "shell/preferences.hpp"

namespace cy {

void LevelManager::on_start() {
  Preferences& prefs = Preferences::Instance();
  if (testLevel) {
    curLevel = testLevelNum;
    prefs.Level(testLevelNum);
  } else {
    curLevel = prefs.Level();
  }
  // A stored level outside the list would index past it: play the nearest real level instead.
  const int count = static_cast<int>(Levels.size());
  if (curLevel < 1 || curLevel > count) {
    const int clamped = std::clamp(curLevel, 1, std::max(count, 1));
    log::error("stored level " + std::to_string(curLevel) + " is outside 1 to " + std::to_string(count) +
               "; playing level " + std::to_string(clamped));
    curLevel = clamped;
    prefs.Level(clamped);
  }
  if (count > 0) Levels[static_cast<size_t>(curLevel - 1)]->set_active(true);
  if (rules::sea_ship_hidden(prefs.Level())) seaShip->set_active(false);
}

CY_COMPONENT(LevelManager) {
  r.field("Levels", &LevelManager::Levels);
  r.field("seaShip", &LevelManager::seaShip);
  r.field("testLevel", &LevelManager::testLevel);
  r.field("testLevelNum", &LevelManager::testLevelNum);
  // The level's sub-tree must be active before the progress bar reads the level's task count.
  r.start_order(-100);
}

}  // namespace cy
