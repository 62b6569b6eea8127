// Each chain's fixture yard played by the game program, headless under its input script, from the
// start to its last task: every task is reported in turn, the level completes (the last level rolls
// the credits instead), and a second run writes the same trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.hpp"

namespace fs = std::filesystem;

namespace cy::testing {
namespace {

struct ChainCase {
  const char* yard;
  int level;
  const char* script;
  double seconds;           // game time to play; the level completes before it
  int tasks;                // the yard's task counter
  int tasks_before_crane;   // tasks reported before the crane's placements
  const char* crane_stage;  // the hand-over after which the crane places its loads
  bool last_level;          // the game's last level rolls the credits instead of completing
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.yard << " in level " << c.level; }

class ChainToLastTask : public ::testing::TestWithParam<ChainCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cy-chain-" + std::to_string(::getpid()) + "-" + GetParam().yard);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Plays the yard once with its own data folder; returns the trace file's text.
  std::string play(const std::string& name) {
    const ChainCase& c = GetParam();
    const std::string data = (dir / name).string();
    // The yard plays the stored level, so a short run of that level stores it first.
    const GameRun store =
        run_game(CY_GAME_BINARY, "--headless --level " + std::to_string(c.level) + " --until 0.1 --data-dir " + data);
    EXPECT_EQ(store.code, 0) << store.output;
    const std::string trace = data + ".jsonl";
    const GameRun r = run_game(CY_GAME_BINARY, "--headless --scene yards/" + std::string(c.yard) + " --data-dir " +
                                                   data + " --input " + CY_TEST_DIR + "/missions/" + c.script +
                                                   " --until " + std::to_string(c.seconds) + " --trace " + trace);
    EXPECT_EQ(r.code, 0) << r.output;
    std::ifstream in(trace);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::vector<nlohmann::json> lines_of(const std::string& text, const std::string& kind) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      auto j = nlohmann::json::parse(l);
      if (j.value("event", "") == kind) out.push_back(j);
    }
    return out;
  }

  fs::path dir;
};

TEST_P(ChainToLastTask, ReportsEveryTaskAndCompletesTheLevelTheSameOnEveryRun) {
  const ChainCase& c = GetParam();
  const std::string trace = play("first");
  ASSERT_FALSE(trace.empty());
  for (const auto& e : lines_of(trace, "error")) ADD_FAILURE() << e.dump();

  const auto tasks = lines_of(trace, "progress");
  ASSERT_EQ(tasks.size(), static_cast<size_t>(c.tasks));
  for (size_t i = 0; i < tasks.size(); ++i) {
    EXPECT_EQ(tasks[i]["count"], i + 1);
    if (i > 0) {
      EXPECT_GT(tasks[i]["t"].get<double>(), tasks[i - 1]["t"].get<double>());
    }
  }
  EXPECT_FLOAT_EQ(tasks.back()["percentage"].get<float>(), 100.0f);

  // The crane's tasks are the placements after its hand-over, not arrivals counted twice.
  std::vector<nlohmann::json> crane_stage;
  for (const auto& h : lines_of(trace, "handover"))
    if (h["stage"] == c.crane_stage) crane_stage.push_back(h);
  ASSERT_EQ(crane_stage.size(), 1u);
  const double hand_over = crane_stage[0]["t"];
  if (c.tasks_before_crane > 0) {
    EXPECT_LT(tasks[c.tasks_before_crane - 1]["t"].get<double>(), hand_over);
  }
  EXPECT_GT(tasks[c.tasks_before_crane]["t"].get<double>(), hand_over);

  // The level completes 2 s after the task that filled the bar, and only once.
  const auto outcome = lines_of(trace, "outcome");
  if (c.last_level) {
    EXPECT_TRUE(outcome.empty()) << outcome.front().dump();
  } else {
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_EQ(outcome[0]["outcome"], "complete");
    EXPECT_NEAR(outcome[0]["t"].get<double>() - tasks.back()["t"].get<double>(), 2.0, 0.02);
  }

  EXPECT_EQ(trace, play("second"));
}

INSTANTIATE_TEST_SUITE_P(
    Yards, ChainToLastTask,
    ::testing::Values(ChainCase{"port-chain", 9, "port-chain.input", 51, 5, 2, "SwitchToCrane", false},
                      ChainCase{"placement-chain", 10, "placement-chain.input", 52, 3, 0, "WaitForAnother", true}),
    [](const ::testing::TestParamInfo<ChainCase>& run) {
      std::string name = run.param.yard;
      std::erase(name, '-');
      return name + "Level" + std::to_string(run.param.level);
    });

}  // namespace
}  // namespace cy::testing
