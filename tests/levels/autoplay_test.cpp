// Autoplay: the levels played one after another from their recordings, through the same Next
// button a player presses, without touching the player's saved progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_process.hpp"

namespace fs = std::filesystem;

namespace {

struct Events {
  std::vector<std::string> log, errors, outcomes;
  bool credits = false;
};

Events read_events(const fs::path& file) {
  Events ev;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e["event"] == "log") ev.log.push_back(e["msg"]);
    if (e["event"] == "error") ev.errors.push_back(e["msg"]);
    if (e["event"] == "outcome") ev.outcomes.push_back(e["outcome"]);
    if (e["event"] == "credits") ev.credits = true;
  }
  return ev;
}

class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cy-autoplay-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs with the player's data folder pointed into the test folder, to see that it stays empty.
  cy::testing::GameRun autoplay(const std::string& args) {
    return cy::testing::run_game("XDG_DATA_HOME=" + (dir / "home").string() + " " + CY_GAME_BINARY,
                                 "--headless --autoplay --trace " + (dir / "t.jsonl").string() + " " + args);
  }
  fs::path dir;
};

// The attract mode and smoke test: every level in a row from the recordings beside the tests, in
// a window of another size than the bot's (its pointer drags are scaled to it).
TEST_F(AutoplayRun, PlaysAllTenLevelsInARowToTheCredits) {
  const auto run = autoplay("--size 960x540 --autoplay-scripts " + (fs::path(CY_TEST_DIR) / "levels").string());
  EXPECT_EQ(run.code, 0) << run.output;
  const Events ev = read_events(dir / "t.jsonl");
  EXPECT_TRUE(ev.errors.empty()) << ev.errors.front();
  std::vector<std::string> started;
  for (const std::string& l : ev.log)
    if (l.rfind("autoplay: level ", 0) == 0) started.push_back(l.substr(0, l.find(" from ")));
  std::vector<std::string> expected;
  for (int level = 1; level <= 10; ++level) expected.push_back("autoplay: level " + std::to_string(level));
  EXPECT_EQ(started, expected);
  EXPECT_EQ(ev.outcomes, std::vector<std::string>(9, "complete"));
  EXPECT_TRUE(ev.credits);
  EXPECT_TRUE(fs::is_empty(dir / "home")) << "autoplay wrote into the player's data folder";
}

TEST_F(AutoplayRun, AMissingRecordingEndsTheRunAfterTheLevelsBeforeIt) {
  fs::create_directories(dir / "scripts");
  fs::copy_file(fs::path(CY_TEST_DIR) / "levels" / "level02.input", dir / "scripts" / "level02.input");
  const auto run = autoplay("--level 2 --autoplay-scripts " + (dir / "scripts").string());
  EXPECT_EQ(run.code, 1) << run.output;
  const Events ev = read_events(dir / "t.jsonl");
  ASSERT_EQ(ev.outcomes, std::vector<std::string>{"complete"});
  ASSERT_EQ(ev.errors.size(), 1u);
  EXPECT_NE(ev.errors[0].find("no recording of level 3"), std::string::npos) << ev.errors[0];
  EXPECT_NE(ev.errors[0].find((dir / "scripts" / "level03.input").string()), std::string::npos) << ev.errors[0];
  EXPECT_TRUE(fs::is_empty(dir / "home")) << "autoplay wrote into the player's data folder";
}

TEST_F(AutoplayRun, RefusesAnInputScriptOfItsOwn) {
  const auto run = autoplay("--input " + (fs::path(CY_TEST_DIR) / "levels" / "level02.input").string());
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find("leave out --input"), std::string::npos) << run.output;
}

}  // namespace
