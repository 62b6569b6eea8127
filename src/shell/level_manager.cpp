/*
 * Chooses the level that a game-play scene plays and switches on its sub-tree. on_start() installs
 * the scene's rule set, takes the level number from the test fields or the stored progress, brings
 * it into the range of the list and activates the matching entry. The rule set is global state
 * that outlives this component, so on_destroy() goes back to the stored level's rules.
 */
#include "shell/level_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "shell/level_rules.hpp"
#include "shell/preferences.hpp"

namespace cy {

// A set added to RuleSet needs its pair here and its case in level_of().
template <>
struct EnumNames<rules::RuleSet> {
  using R = rules::RuleSet;
  static constexpr std::pair<R, const char*> values[] = {
      {R::ofTheLevel, "ofTheLevel"},
      {R::plain, "plain"},
      {R::tutorial, "tutorial"},
      {R::shipModules, "shipModules"},
      {R::harbourSalvage, "harbourSalvage"},
      {R::shipBuilding, "shipBuilding"},
      {R::mobileCraneAndWell, "mobileCraneAndWell"},
      {R::containerPort, "containerPort"},
      {R::gravelAndMixer, "gravelAndMixer"},
      {R::furniture, "furniture"},
      {R::freighterUnloading, "freighterUnloading"},
      {R::gate, "gate"},
      {R::partGroupsLeft, "partGroupsLeft"},
      {R::partGroupsAhead, "partGroupsAhead"},
  };
};

void LevelManager::on_start() {
  // Before anything reads a rule: the level manager starts first.
  rules::play_rule_set(rules);
  Preferences& prefs = Preferences::Instance();
  if (testLevel) {
    curLevel = testLevelNum;
    // Stored as well, so that code asking Preferences for the level agrees with curLevel.
    prefs.Level(testLevelNum);
  } else {
    curLevel = prefs.Level();
  }
  // A stored level outside the list would index past it: play the nearest real level instead.
  const int count = static_cast<int>(Levels.size());
  if (curLevel < 1 || curLevel > count) {
    // With ten levels a stored 12 plays 10 and a stored 0 plays 1. The inner max keeps the upper
    // limit at 1 for an empty list, as std::clamp needs a limit no lower than the first.
    const int clamped = std::clamp(curLevel, 1, std::max(count, 1));
    log::error("stored level " + std::to_string(curLevel) + " is outside 1 to " + std::to_string(count) +
               "; playing level " + std::to_string(clamped));
    curLevel = clamped;
    prefs.Level(clamped);
  }
  // Nothing here switches the other entries off; they have to be inactive in the scene already.
  if (count > 0) Levels[static_cast<size_t>(curLevel - 1)]->set_active(true);
  // Asks current_level() and not curLevel, so a named set decides: shipBuilding hides the ship
  // even while curLevel is 1.
  if (rules::sea_ship_hidden(current_level())) seaShip->set_active(false);
}

void LevelManager::on_destroy() { rules::play_rule_set(rules::RuleSet::ofTheLevel); }

CY_COMPONENT(LevelManager, "Activates the current level's sub-tree of the game-play scene on the first frame.") {
  r.field("Levels", &LevelManager::Levels);
  r.field("seaShip", &LevelManager::seaShip);
  r.field("testLevel", &LevelManager::testLevel);
  r.field("testLevelNum", &LevelManager::testLevelNum);
  r.field("rules", &LevelManager::rules);
  r.validate([](const LevelManager& m) -> std::string {
    const int count = static_cast<int>(m.Levels.size());
    if (m.testLevel && (m.testLevelNum < 1 || m.testLevelNum > count))
      return "testLevelNum " + std::to_string(m.testLevelNum) + " is not in the Levels list (1 to " +
             std::to_string(count) + "); name the rules to play with \"rules\" instead";
    return {};
  });
  // The level's sub-tree must be active before the progress bar reads the level's task count.
  r.start_order(-100);
}

}  // namespace cy
