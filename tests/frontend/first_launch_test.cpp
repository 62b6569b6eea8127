// The game binary on a first launch, driven by an input script on the deterministic clock.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game_process.hpp"
#include "platform/core/text_file.hpp"

namespace fs = std::filesystem;

namespace {

class FirstLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cy-first-launch-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a fresh install of the game on the script; returns the trace lines.
  std::vector<nlohmann::json> play(const std::string& name) {
    const fs::path data = dir / name, trace = dir / (name + ".jsonl");
    const auto r = cy::testing::run_game(CY_GAME_BINARY, "--headless --until 12 --data-dir " + data.string() +
                                                             " --trace " + trace.string() + " --input " + CY_TEST_DIR +
                                                             "/frontend/fixtures/first-launch.input");
    EXPECT_EQ(r.code, 0) << r.output;
    raw[name] = cy::read_text_file(trace.string()).value_or("");
    std::vector<nlohmann::json> lines;
    std::istringstream in(raw[name]);
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    return lines;
  }
  fs::path dir;
  std::map<std::string, std::string> raw;
};

TEST_F(FirstLaunch, GoesFromConsentThroughTheMenusIntoLevelOneTheSameEveryRun) {
  const auto trace = play("a");
  std::vector<std::string> scenes;
  std::vector<double> times;
  std::string instruction;
  for (auto& e : trace) {
    if (e["event"] == "scene") {
      scenes.push_back(e["name"]);
      times.push_back(e["t"]);
    }
    if (e["event"] == "instruction") instruction = e["text"];
  }
  const std::vector<std::string> expected = {"Consent", "Splash", "MainMenu", "LoadingScene", "GamePlay"};
  ASSERT_EQ(scenes, expected);
  EXPECT_NEAR(times[2] - times[1], 3.0, 0.05);  // the splash's 3 s
  EXPECT_NEAR(times[4] - times[3], 5.5, 0.05);  // a 1 s step, 0.5 s, then the 4 s fill
  EXPECT_EQ(instruction,
            "Load the car carrier: drive your two cars up its ramp onto the blinking markers (a third car "
            "drives on by itself), then take the carrier truck to the port.");  // level 1's story
  play("b");
  EXPECT_EQ(raw["a"], raw["b"]);
}

}  // namespace
