// The speed keys work in whatever scene the run starts: the front end, --level and --scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game_process.hpp"

namespace fs = std::filesystem;

namespace {

struct StartCase {
  const char* name;
  const char* start;     // the flags that choose the first scene
  const char* call;      // a script call whose trace event shows the game time it ran at
  const char* event;     // that event
  const char* log_text;  // for a "log" event, its message
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class SpeedKeys : public ::testing::TestWithParam<StartCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cy-speed-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// Key 9 at 1 s sets the time scale to 0.3, so the call one real second later runs at game time 1.3.
TEST_P(SpeedKeys, KeyNineSlowsTheGameInTheFirstScene) {
  const StartCase& c = GetParam();
  std::ofstream(dir / "keys.input") << "1 key 9\n2 " << c.call << "\n";
  const auto r = cy::testing::run_game(CY_GAME_BINARY, std::string("--headless ") + c.start + " --until 4 --data-dir " +
                                                           dir.string() + " --trace " + (dir / "t.jsonl").string() +
                                                           " --input " + (dir / "keys.input").string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(dir / "t.jsonl");
  double at = -1;
  for (std::string line; at < 0 && std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e["event"] == c.event && (!c.log_text || e.value("msg", "") == c.log_text)) at = e["t"];
  }
  ASSERT_GE(at, 0) << "no " << c.event << " event in the trace";
  EXPECT_NEAR(at, 1.3, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Start, SpeedKeys,
    ::testing::Values(
        StartCase{"front_end", "", "call Canvas/ConsentPanel TovikPrivacyPolicyController OnClickPrivayButton",
                  "open_url", nullptr},
        StartCase{"level", "--level 2", "call Shell GameManager btn_moreFun", "open_url", nullptr},
        StartCase{"scene", "--scene SdkTest", "call TestScreens/Sample Sample btnOpenStore", "log", "Level Up"}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

}  // namespace
