// Each level replayed through the game binary from its recorded input script: every task is
// reported, the instructions come in order, the level ends at its moment after the last task and
// the next level is unlocked. A level joins the table by having both tests/levels/levelNN.input
// (the bot's recording) and tests/levels/levelNN.json (what its trace must show):
//   {"tasks": 4, "instructions": ["...", "..."], "until": 60, "ends": "bar" | "chain" | "credits"}
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level_run.hpp"

namespace fs = std::filesystem;

namespace {

struct LevelCase {
  int level = 0;
  int tasks = 0;
  std::vector<std::string> instructions;  // in the order the player reads them
  double until = 0;                       // game seconds the replay runs
  std::string ends;                       // bar: 2 s after the last task; chain: a later stage; credits
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

fs::path level_file(int level, const char* ext) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.%s", level, ext);
  return fs::path(CY_TEST_DIR) / "levels" / name;
}

std::vector<LevelCase> recorded_levels() {
  std::vector<LevelCase> out;
  for (int level = 1; level <= 10; ++level) {
    if (!fs::exists(level_file(level, "input")) || !fs::exists(level_file(level, "json"))) continue;
    std::ifstream in(level_file(level, "json"));
    const auto doc = nlohmann::json::parse(in);
    out.push_back({level, doc.at("tasks"), doc.at("instructions"), doc.at("until"), doc.at("ends")});
  }
  return out;
}

struct Trace {
  std::vector<double> tasks;  // game time of each progress report
  std::vector<std::string> instructions;
  std::vector<std::string> errors;  // every error line: inputs that found no widget, engine faults
  double outcome = -1;
  std::string outcome_kind;
  double complete_panel = -1;
  double credits = -1;
};

Trace read_trace(const std::vector<nlohmann::json>& events) {
  Trace t;
  for (const auto& e : events) {
    const std::string kind = e["event"];
    if (kind == "progress") t.tasks.push_back(e["t"]);
    if (kind == "instruction") t.instructions.push_back(e["text"]);
    if (kind == "outcome" && t.outcome < 0) {
      t.outcome = e["t"];
      t.outcome_kind = e["outcome"];
    }
    if (kind == "panel" && e["name"] == "pnLevelComplete") t.complete_panel = e["t"];
    if (kind == "credits" && t.credits < 0) t.credits = e["t"];
    if (kind == "error") t.errors.push_back(e["msg"]);
  }
  return t;
}

class LevelReplay : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelReplay, ScriptPlaysTheLevelToItsEnd) {
  const LevelCase& c = GetParam();
  const cy::testing::LevelRun level(c.level, "level");
  const auto run = level.play(level_file(c.level, "input").filename().string(), c.until);
  ASSERT_EQ(run.code, 0) << run.output;
  const Trace t = read_trace(level.trace());

  EXPECT_TRUE(t.errors.empty()) << t.errors.front();
  ASSERT_EQ(static_cast<int>(t.tasks.size()), c.tasks);
  EXPECT_EQ(t.instructions, c.instructions);
  if (c.ends == "credits") {
    // The last task fills the bar and the credits roll in place of the level-complete panel.
    EXPECT_GE(t.credits, t.tasks.back());
    EXPECT_LT(t.credits - t.tasks.back(), 2.5);
    EXPECT_LT(t.complete_panel, 0);
  } else {
    EXPECT_EQ(t.outcome_kind, "complete");
    // The progress bar completes the level 2 s after its last task; when a chain ends the level the
    // bar stays short of 100 % and the chain's last stage plays out later. The panel follows 3 s on.
    if (c.ends == "bar") EXPECT_NEAR(t.outcome - t.tasks.back(), 2.0, 0.02);
    else EXPECT_GT(t.outcome - t.tasks.back(), 2.5);
    EXPECT_NEAR(t.complete_panel - t.outcome, 3.0, 0.02);
  }

  EXPECT_EQ(level.level_unlock(), std::min(c.level + 1, 10));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, ::testing::ValuesIn(recorded_levels()),
                         [](const auto& param_info) { return "Level" + std::to_string(param_info.param.level); });

}  // namespace
