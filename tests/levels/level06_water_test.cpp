// The port levels are lost when the truck and trailer go into the water: the game-over panel with
// its Replay button follows 2 s later, no task is reported and nothing is unlocked.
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

// One recorded drive is played by the real game in levels 6 and 8, and the result is read from the
// event trace and the settings file. Each run first writes its own settings, then starts the game
// on that folder, and opens the settings again only after the game has ended.
class PortWater : public ::testing::TestWithParam<int> {};

TEST_P(PortWater, TheTruckOverTheQuaysEdgeLosesTheLevel) {
  const int level = GetParam();
  // The process id and the level keep runs side by side out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("cy-port-water-" + std::to_string(getpid()) + "-" + std::to_string(level));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The inner block flushes the store and ends its life before the game starts on the same
    // folder.
    cy::SettingsStore s;
    ASSERT_TRUE(s.open((dir / "settings.db").string()));
    s.set("levelUnlock", level);
    s.flush();
  }
  const auto run = cy::testing::run_game(
      CY_GAME_BINARY, "--headless --level " + std::to_string(level) + " --until 25 --data-dir " + dir.string() + " --trace " +
                          (dir / "t.jsonl").string() + " --input " +
                          (fs::path(CY_TEST_DIR) / "levels" / "level06_water.input").string());
  ASSERT_EQ(run.code, 0) << run.output;

  int tasks = 0;
  double lost = -1, over_panel = -1;
  std::ifstream in(dir / "t.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    const std::string kind = e["event"];
    if (kind == "progress") ++tasks;
    if (kind == "outcome") {
      EXPECT_EQ(e["outcome"], "over") << line;
      // The first loss is kept, so a repeated outcome cannot shift the time measured to the panel.
      if (lost < 0) lost = e["t"];
    }
    if (kind == "panel" && e["name"] == "pnGameOver") over_panel = e["t"];
    EXPECT_NE(kind, "error") << line;
  }
  EXPECT_EQ(tasks, 0);
  ASSERT_GT(lost, 0) << "the truck never reached the water";
  // A loss at 12.50 s needs the panel between 14.48 and 14.52 s. If no panel came, over_panel is
  // still -1 and the check fails.
  EXPECT_NEAR(over_panel - lost, 2.0, 0.02);

  cy::SettingsStore s;
  ASSERT_TRUE(s.open((dir / "settings.db").string()));
  EXPECT_EQ(s.get("levelUnlock"), level);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, PortWater, ::testing::Values(6, 8),
                         [](const auto& param_info) { return "Level" + std::to_string(param_info.param); });

}  // namespace
