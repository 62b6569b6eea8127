// Level 9 is lost when the pallet jack, once it is the player's, is driven off the quay: the
// game-over panel with Replay follows 2 s later, no pallet is delivered and nothing is unlocked.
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

TEST(Level9, ThePalletJackOffTheQuayLosesTheLevel) {
  const fs::path dir = fs::temp_directory_path() / ("cy-level9-water-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    cy::SettingsStore store;
    ASSERT_TRUE(store.open((dir / "settings.db").string()));
    store.set("levelUnlock", 9);
    store.flush();
  }
  const fs::path script = fs::path(CY_TEST_DIR) / "levels" / "level09_water.input";
  const auto run = cy::testing::run_game(CY_GAME_BINARY, "--headless --level 9 --until 85 --data-dir " + dir.string() +
                                                             " --trace " + (dir / "t.jsonl").string() + " --input " + script.string());
  ASSERT_EQ(run.code, 0) << run.output;

  std::vector<double> tasks;
  double fork_stage = -1, lost = -1, over_panel = -1;
  std::string outcomes;
  std::ifstream trace(dir / "t.jsonl");
  for (std::string line; std::getline(trace, line);) {
    const auto e = nlohmann::json::parse(line);
    const std::string kind = e["event"];
    EXPECT_NE(kind, "error") << line;
    if (kind == "progress") tasks.push_back(e["t"]);
    if (kind == "handover" && e["stage"] == "SwitchToForklifter") fork_stage = e["t"];
    if (kind == "outcome") {
      outcomes += std::string(e["outcome"]) + " ";
      if (lost < 0) lost = e["t"];
    }
    if (kind == "panel" && e["name"] == "pnGameOver") over_panel = e["t"];
  }
  // Ship, two containers and the salt; the jack carried nothing into the water.
  EXPECT_EQ(tasks.size(), 4u);
  EXPECT_EQ(outcomes, "over ");
  ASSERT_GT(fork_stage, 0);
  EXPECT_GT(lost, fork_stage);
  EXPECT_NEAR(over_panel - lost, 2.0, 0.02);

  cy::SettingsStore store;
  ASSERT_TRUE(store.open((dir / "settings.db").string()));
  EXPECT_EQ(store.get("levelUnlock"), 9);
  fs::remove_all(dir);
}

}  // namespace
