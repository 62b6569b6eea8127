// Level 9 played from the bot's recording: every rise of the progress bar says what the player did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_run.hpp"

namespace cy::testing {
namespace {

TEST(Level9Progress, EveryTaskSaysWhatWasDone) {
  LevelRun run(9, "progress");
  const GameRun game = run.play("level09.input", 100);
  ASSERT_EQ(game.code, 0) << game.output;
  std::vector<std::string> said;
  for (const nlohmann::json& e : run.trace())
    if (e.at("event") == "progress") said.push_back(e.value("what", ""));
  const std::vector<std::string> expected{
      "The ship reached its marker",           "Load set on its place", "Load set on its place",
      "The salt is up in the factory's hoist", "Pallet delivered",      "Pallet delivered"};
  EXPECT_EQ(said, expected);
}

}  // namespace
}  // namespace cy::testing
