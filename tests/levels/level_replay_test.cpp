// Each finished level replayed through the game binary from its recorded input script: every task
// is reported, the instructions come in order, the level ends at its moment after the last task
// and the next level is unlocked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/settings_store.hpp"

namespace fs = std::filesystem;

namespace {

struct LevelCase {
  int level;
  int tasks;
  std::vector<std::string> instructions;  // in the order the player reads them
  double until;                           // game seconds the replay runs
  bool bar_ends = true;                   // false: a chain ends the level after the last task
};

const LevelCase kLevels[] = {
    {2,
     4,
     {"Drive the truck with the ship modules up the road to the blue marker at the shipyard.",
      "Pick modules and place on highlighted area"},
     65,
     false},
    {4,
     4,
     {"Drive the truck with the ship building up the road to the blue marker by the tower crane.",
      "Pick modules and place on highlighted area"},
     60},
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

struct Trace {
  std::vector<double> tasks;  // game time of each progress report
  std::vector<std::string> instructions;
  std::vector<std::string> errors;  // every error line: inputs that found no widget, engine faults
  double outcome = -1;
  std::string outcome_kind;
  double complete_panel = -1;
};

Trace read_trace(const fs::path& file) {
  Trace t;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    const std::string kind = e["event"];
    if (kind == "progress") t.tasks.push_back(e["t"]);
    if (kind == "instruction") t.instructions.push_back(e["text"]);
    if (kind == "outcome" && t.outcome < 0) {
      t.outcome = e["t"];
      t.outcome_kind = e["outcome"];
    }
    if (kind == "panel" && e["name"] == "pnLevelComplete") t.complete_panel = e["t"];
    if (kind == "error") t.errors.push_back(e["msg"]);
  }
  return t;
}

int run_game(const std::string& args) {
  const std::string cmd = std::string(CY_GAME_BINARY) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class LevelReplay : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cy-level-" + std::to_string(getpid()) + "-" + std::to_string(GetParam().level));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(LevelReplay, ScriptPlaysTheLevelToItsEnd) {
  const LevelCase& c = GetParam();
  {
    cy::SettingsStore s;
    ASSERT_TRUE(s.open((dir / "settings.db").string()));
    s.set("levelUnlock", c.level);
    s.flush();
  }
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.input", c.level);
  const std::string script = std::string(CY_TEST_DIR) + "/levels/" + name;
  ASSERT_EQ(run_game("--headless --level " + std::to_string(c.level) + " --until " + std::to_string(c.until) +
                     " --data-dir " + dir.string() + " --trace " + (dir / "t.jsonl").string() + " --input " + script),
            0);
  const Trace t = read_trace(dir / "t.jsonl");

  EXPECT_TRUE(t.errors.empty()) << t.errors.front();
  ASSERT_EQ(static_cast<int>(t.tasks.size()), c.tasks);
  EXPECT_EQ(t.instructions, c.instructions);
  EXPECT_EQ(t.outcome_kind, "complete");
  // The progress bar completes the level 2 s after its last task; when a chain ends the level the
  // bar stays short of 100 % and the chain's last stage plays out later. The panel follows 3 s on.
  if (c.bar_ends) EXPECT_NEAR(t.outcome - t.tasks.back(), 2.0, 0.02);
  else EXPECT_GT(t.outcome - t.tasks.back(), 2.5);
  EXPECT_NEAR(t.complete_panel - t.outcome, 3.0, 0.02);

  cy::SettingsStore s;
  ASSERT_TRUE(s.open((dir / "settings.db").string()));
  EXPECT_EQ(s.get("levelUnlock"), c.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, ::testing::ValuesIn(kLevels),
                         [](const auto& param_info) { return "Level" + std::to_string(param_info.param.level); });

}  // namespace
