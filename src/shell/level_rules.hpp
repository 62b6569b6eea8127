#pragma once
// Every rule that depends on the level number, in one table ordered by the first level each one
// names. A level's sub-tree decides which components exist at all; these rules decide what the
// shared components do differently in a level. Scripts read the level at the moment they act
// (`current_level()`), so a rule is a plain function of the level number.
#include <optional>

namespace cy {

// The level whose rules play: the current level (`Level` of the stored progress), unless the
// scene's LevelManager names a rule set of its own.
int current_level();

namespace rules {

// The rule sets a scene may play by name instead of its level's (LevelManager's `rules`): each is
// the rules of one level's design, so that a small yard plays, say, the ship-building hand-over
// without being level 4. `plain` plays none of the rules below.
enum class RuleSet {
  ofTheLevel,
  plain,
  tutorial,            // 1
  shipModules,         // 2
  harbourSalvage,      // 3
  shipBuilding,        // 4
  mobileCraneAndWell,  // 5
  containerPort,       // 6
  gravelAndMixer,      // 7
  furniture,           // 8
  freighterUnloading,  // 9
  gate,                // 10
  partGroupsLeft,      // 12
  partGroupsAhead,     // 13
};
// The level number whose rules the set plays; none for ofTheLevel.
std::optional<int> level_of(RuleSet set);
// Plays `set` in place of the stored level's rules until it is called with ofTheLevel.
void play_rule_set(RuleSet set);

// Level 1: the tutorial's message steps act.
constexpr bool tutorial_steps_act(int level) { return level == 1; }

// Levels 2 to 4: the tower crane is handed over by the mission, which shows its panel then.
constexpr bool tower_crane_panel_waits_for_hand_over(int level) { return level == 2 || level == 3 || level == 4; }

// What the truck's trailer carries.
enum class TrailerCargo { none, shipModules, shipBuilding, container };
constexpr TrailerCargo trailer_cargo(int level) {
  switch (level) {
    case 2:
      return TrailerCargo::shipModules;
    case 4:
      return TrailerCargo::shipBuilding;
    case 6:
      return TrailerCargo::container;
    default:
      return TrailerCargo::none;
  }
}
// The trailer's arrival hands over to a crane: the tower crane, or in 6 and 8 the sea-port crane.
constexpr bool trailer_hands_over(int level) { return level == 2 || level == 4 || level == 6 || level == 8; }
constexpr bool trailer_hands_over_to_sea_port_crane(int level) { return level == 6 || level == 8; }

// The loader's arrival completes the level (2: the road job, 8: the furniture delivered).
constexpr bool loader_arrival_completes_level(int level) { return level == 2 || level == 8; }

// Level 3: the mobile crane is handed over by the ship's arrival, which shows its panel then.
constexpr bool mobile_crane_panel_waits_for_hand_over(int level) { return level == 3; }
// Level 3: the ship's arrival hands the player the mobile crane.
constexpr bool ship_arrival_hands_over_to_mobile_crane(int level) { return level == 3; }
// Level 3: a placed load hides its marker and itself, then the player tows the new ship away.
constexpr bool placement_hides_and_starts_towing(int level) { return level == 3; }
// Level 3: the loader carries sand, tips it out on arrival and completes the level.
constexpr bool loader_tips_sand(int level) { return level == 3; }
// What the loader carries (3: sand, 8: furniture, 10: the gate parts).
enum class LoaderCargo { none, sand, furniture, gate };
constexpr LoaderCargo loader_cargo(int level) {
  switch (level) {
    case 3:
      return LoaderCargo::sand;
    case 8:
      return LoaderCargo::furniture;
    case 10:
      return LoaderCargo::gate;
    default:
      return LoaderCargo::none;
  }
}

// Level 3: a load touching "Destroyer" is removed.
constexpr bool destroyer_removes_loads(int level) { return level == 3; }

// Levels 4 and 10 hide the shared sea ship.
constexpr bool sea_ship_hidden(int level) { return level == 4 || level == 10; }

// Level 5: each placement opens the mobile crane's next target.
constexpr bool placement_opens_next_mobile_target(int level) { return level == 5; }

// The target the free-look camera turns to as the well's construction starts.
enum class WellCameraTarget { unchanged, level5, level6 };
constexpr WellCameraTarget well_camera_target(int level) {
  if (level == 5) return WellCameraTarget::level5;
  if (level == 6) return WellCameraTarget::level6;
  return WellCameraTarget::unchanged;
}

// Whether a grab by the hook freezes and resets the sea-port crane: in 6 when one is active, in 8
// always.
enum class SeaPortFreeze { never, whenActive, always };
constexpr SeaPortFreeze grab_freezes_sea_port_crane(int level) {
  if (level == 8) return SeaPortFreeze::always;
  if (level == 6) return SeaPortFreeze::whenActive;
  return SeaPortFreeze::never;
}

// The well's last piece: the piece index at which the construction counts as done before the
// blueprint runs out (6: 176, 7: 159); none elsewhere.
constexpr std::optional<int> well_last_piece(int level) {
  if (level == 6) return 176;
  if (level == 7) return 159;
  return std::nullopt;
}

// Levels 7 and 9: the ship shows its containers.
constexpr bool ship_shows_containers(int level) { return level == 7 || level == 9; }

// Poured material raises its receiver to a height in a time (7: 7.84 in 10 s, 9: 10 in 15 s).
struct PourRise {
  float height;
  float seconds;
};
constexpr std::optional<PourRise> poured_material_rise(int level) {
  if (level == 7) return PourRise{7.84f, 10.0f};
  if (level == 9) return PourRise{10.0f, 15.0f};
  return std::nullopt;
}

// Level 9: the ship's arrival hands over to the crane that unloads it.
constexpr bool ship_arrival_hands_over_to_unloading_crane(int level) { return level == 9; }

// From level 10 on the level-complete panel has no Next button.
constexpr bool no_next_button(int level) { return level >= 10; }
// Level 10: the full progress bar shows the credits instead of completing the level.
constexpr bool credits_instead_of_completion(int level) { return level == 10; }

// Levels 10, 12 and 13 place their parts in groups; the free-look camera turns to a yaw for each
// next group (10: 90, 12: -90, 13: 0).
constexpr bool has_part_groups(int level) { return level == 10 || level == 12 || level == 13; }
constexpr float next_group_yaw(int level) {
  if (level == 10) return 90;
  if (level == 12) return -90;
  return 0;
}
// Level 12: the crane moves to its new pose when this group opens.
constexpr std::optional<int> crane_moves_at_group(int level) {
  if (level == 12) return 3;
  return std::nullopt;
}

}  // namespace rules
}  // namespace cy
