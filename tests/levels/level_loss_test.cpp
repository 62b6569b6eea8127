// The ways the levels are lost: the mobile crane touching a "Destroyer" (run off the quay in level
// 3, its boom swept into the power pole in level 5), the truck and trailer (levels 6 and 8) and the
// pallet jack (level 9) driven into the water. The game-over panel with Replay follows 2 s later,
// and nothing of the level is won or unlocked.
#include <gtest/gtest.h>

#include <string>

#include "level_run.hpp"

namespace {

struct LossCase {
  int level;
  const char* script;  // under tests/levels
  double until;
  int tasks;          // reported before the loss
  double not_before;  // the fatal move starts then; an earlier loss is a fault of the level
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << "level " << c.level; }

class LevelLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(LevelLoss, TheFatalMoveLosesTheLevel) {
  const LossCase& c = GetParam();
  const cy::testing::LevelRun level(c.level, "level-loss");
  const auto run = level.play(c.script, c.until);
  ASSERT_EQ(run.code, 0) << run.output;

  int tasks = 0;
  double lost = -1, over_panel = -1;
  bool won = false;
  for (const auto& e : level.trace()) {
    const std::string kind = e["event"];
    if (kind == "progress") ++tasks;
    if (kind == "outcome" && e["outcome"] == "over" && lost < 0) lost = e["t"];
    if (kind == "outcome" && e["outcome"] == "complete") won = true;
    if (kind == "panel" && e["name"] == "pnGameOver") over_panel = e["t"];
    EXPECT_NE(kind, "error") << e.dump();
  }
  EXPECT_EQ(tasks, c.tasks);
  ASSERT_GT(lost, c.not_before);
  EXPECT_NEAR(over_panel - lost, 2.0, 0.02);
  EXPECT_FALSE(won);

  EXPECT_EQ(level.level_unlock(), c.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLoss,
                         ::testing::Values(
                             // Full throttle from the start: the tug runs onto its marker, and the
                             // crane, handed over at about 10 s with the pedal still down, runs north.
                             LossCase{3, "level03_quay_edge.input", 40, 1, 10.0},
                             LossCase{5, "level05_power_pole.input", 30, 0, 12.0},
                             // Full throttle past the marker under the sea-port crane, off the quay.
                             LossCase{6, "level06_water.input", 25, 0, 0.0},
                             LossCase{8, "level06_water.input", 25, 0, 0.0},
                             // The bot's play up to the fork-lifter hand-over (60 s: ship, two
                             // containers and the salt reported), then the jack turned into the harbour.
                             LossCase{9, "level09_water.input", 88, 4, 60.0}),
                         [](const auto& param_info) { return "Level" + std::to_string(param_info.param.level); });

}  // namespace
