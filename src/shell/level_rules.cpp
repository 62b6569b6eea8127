/*
 * Decides which level's rules are in force. A set named by a scene becomes a level number in
 * level_of() and stays in one shared optional, which current_level() prefers to the stored level.
 */
#include "shell/level_rules.hpp"

#include "shell/preferences.hpp"

namespace cy {

namespace {
std::optional<int> rules_played;  // the named rule set's level, while a scene plays one
}  // namespace

int current_level() { return rules_played ? *rules_played : Preferences::Instance().Level(); }

namespace rules {

std::optional<int> level_of(RuleSet set) {
  switch (set) {
    case RuleSet::ofTheLevel:
      return std::nullopt;
    case RuleSet::plain:
      // No rule in the header names level 0, so each gives its default.
      return 0;
    case RuleSet::tutorial:
      return 1;
    case RuleSet::shipModules:
      return 2;
    case RuleSet::harbourSalvage:
      return 3;
    case RuleSet::shipBuilding:
      return 4;
    case RuleSet::mobileCraneAndWell:
      return 5;
    case RuleSet::containerPort:
      return 6;
    case RuleSet::gravelAndMixer:
      return 7;
    case RuleSet::furniture:
      return 8;
    case RuleSet::freighterUnloading:
      return 9;
    case RuleSet::gate:
      return 10;
    case RuleSet::partGroupsLeft:
      // Level numbers, not positions in the enumeration: 11 has no set.
      return 12;
    case RuleSet::partGroupsAhead:
      return 13;
  }
  return std::nullopt;
}

// For ofTheLevel the result is empty, which clears the override.
void play_rule_set(RuleSet set) { rules_played = level_of(set); }

}  // namespace rules

}  // namespace cy
