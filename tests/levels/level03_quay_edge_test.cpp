// Level 3 is lost when the mobile crane runs off the quay: the game-over panel with its Replay
// button follows, and nothing of the level is won or unlocked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game_process.hpp"
#include "platform/storage/settings_store.hpp"

namespace fs = std::filesystem;

namespace {

TEST(Level3, TheCraneRunOffTheQuayLosesTheLevel) {
  const fs::path dir = fs::temp_directory_path() / ("cy-level3-edge-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    cy::SettingsStore s;
    ASSERT_TRUE(s.open((dir / "settings.db").string()));
    s.set("levelUnlock", 3);
    s.flush();
  }
  const auto run = cy::testing::run_game(
      CY_GAME_BINARY, "--headless --level 3 --until 40 --data-dir " + dir.string() + " --trace " + (dir / "t.jsonl").string() +
                          " --input " + (fs::path(CY_TEST_DIR) / "levels" / "level03_quay_edge.input").string());
  ASSERT_EQ(run.code, 0) << run.output;

  int tasks = 0;
  double crane_stage = -1, lost = -1, over_panel = -1;
  bool won = false;
  std::ifstream in(dir / "t.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    const std::string kind = e["event"];
    if (kind == "progress") ++tasks;
    if (kind == "handover" && e["stage"] == "SwitchForthird") crane_stage = e["t"];
    if (kind == "outcome" && e["outcome"] == "over" && lost < 0) lost = e["t"];
    if (kind == "outcome" && e["outcome"] == "complete") won = true;
    if (kind == "panel" && e["name"] == "pnGameOver") over_panel = e["t"];
    EXPECT_NE(kind, "error") << line;
  }
  EXPECT_EQ(tasks, 1);  // the tug's arrival only
  ASSERT_GT(crane_stage, 0);
  ASSERT_GT(lost, crane_stage);  // the crane went over the edge after it was handed over
  EXPECT_NEAR(over_panel - lost, 2.0, 0.02);
  EXPECT_FALSE(won);

  cy::SettingsStore s;
  ASSERT_TRUE(s.open((dir / "settings.db").string()));
  EXPECT_EQ(s.get("levelUnlock"), 3);
  fs::remove_all(dir);
}

}  // namespace
