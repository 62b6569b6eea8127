// Leaving a level at any moment: at the start, in the middle of the first stage, during the first
// hand-over and once the level is won, by Main Menu (through the pause panel while in play),
// Replay and Next. The game must not stop, and the scene the button leads to must load: the main
// menu, or the loading scene and then the game-play scene with the same level (Replay) or the
// following one (Next; level 10 has none and plays again). The moments come from a replay of the
// level's recording, whose input is then cut at the moment of leaving.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "level_run.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 10;
// The loading scene takes some 5.5 s before the game-play scene is back.
constexpr double kAfterLeaving = 9.0;

fs::path level_file(int level, const char* ext) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.%s", level, ext);
  return fs::path(CY_TEST_DIR) / "levels" / name;
}

nlohmann::json level_expectations(int level) {
  std::ifstream in(level_file(level, "json"));
  return nlohmann::json::parse(in);
}

std::string first_instruction(int level) { return level_expectations(level).at("instructions").at(0); }

// When things happen in the recorded play of a level.
struct Moments {
  double first_stage_change = -1;  // the second instruction: the first hand-over begins
  double won = -1;                 // the level-complete panel, or level 10's final credits screen
};

Moments replay_moments(int level) {
  const cy::testing::LevelRun run(level, "leave-probe");
  const double until = level_expectations(level).at("until").get<double>() + 20;
  const auto game = run.play(level_file(level, "input").filename().string(), until);
  EXPECT_EQ(game.code, 0) << game.output;
  Moments m;
  int instructions = 0;
  for (const auto& e : run.trace()) {
    const std::string kind = e["event"];
    if (kind == "instruction" && ++instructions == 2 && m.first_stage_change < 0) m.first_stage_change = e["t"];
    if (kind == "panel" && e["name"] == "pnLevelComplete" && m.won < 0) m.won = e["t"];
    // The final screen with its Main Menu button comes 15 s after the credits begin.
    if (kind == "credits" && m.won < 0) m.won = e["t"].get<double>() + 15;
  }
  return m;
}

enum class Moment { start, mid_stage, hand_over, after_winning };
enum class Leave { main_menu, replay, next };

const char* name_of(Moment m) {
  constexpr const char* names[] = {"start", "mid-stage", "hand-over", "after winning"};
  return names[static_cast<int>(m)];
}
const char* name_of(Leave l) {
  constexpr const char* names[] = {"Main Menu", "Replay", "Next"};
  return names[static_cast<int>(l)];
}

double time_of(Moment moment, const Moments& m) {
  switch (moment) {
    case Moment::start:
      return 1.0;
    case Moment::mid_stage:
      return m.first_stage_change / 2;
    case Moment::hand_over:
      return m.first_stage_change + 0.5;
    case Moment::after_winning:
      return m.won + 0.5;
  }
  return 0;
}

// The recording up to `at`, then the way out. In play, Main Menu is on the pause panel and Replay
// and Next are the game manager's operations; once won, the panel's (or final screen's) buttons.
std::string leaving_script(int level, double at, Moment moment, Leave leave) {
  std::ifstream in(level_file(level, "input"));
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    double t = 0;
    if (std::sscanf(line.c_str(), "%lf", &t) == 1 && t < at) out << line << '\n';
  }
  const std::string when = std::to_string(at) + " ";
  const std::string op = leave == Leave::replay ? "btn_Replay" : leave == Leave::next ? "btn_Next" : "btn_MainMenu";
  if (moment != Moment::after_winning) {
    if (leave == Leave::main_menu)
      out << when << "click Canvas/pnGamePlay/btn_pause\n"
          << std::to_string(at + 0.2) << " click Canvas/pnPause/btn_MainMenu\n";
    else out << when << "call Shell GameManager " << op << '\n';
  } else if (level < kLevels) {
    out << when << "click Canvas/pnLevelComplete/" << op << '\n';
  } else if (leave == Leave::main_menu) {
    out << when << "click Canvas/Credits/FinalScreen/btn_MainMenu\n";
  } else {
    out << when << "call Shell GameManager " << op << '\n';
  }
  return out.str();
}

struct Arrival {
  std::vector<std::string> scenes;  // loaded after the level was left
  std::string instruction;          // the first one of the game-play scene loaded again
  std::vector<std::string> errors;
};

Arrival arrival_after(const std::vector<nlohmann::json>& events, double left) {
  Arrival a;
  for (const auto& e : events) {
    const std::string kind = e["event"];
    if (kind == "error") a.errors.push_back(e.dump());
    if (e["t"].get<double>() < left) continue;
    if (kind == "scene") a.scenes.push_back(e["name"]);
    if (kind == "instruction" && a.instruction.empty() && !a.scenes.empty() && a.scenes.back() == "GamePlay")
      a.instruction = e["text"];
  }
  return a;
}

class LeavingALevel : public ::testing::TestWithParam<int> {};

TEST_P(LeavingALevel, AtAnyMomentLoadsTheSceneTheButtonLeadsTo) {
  const int level = GetParam();
  const Moments moments = replay_moments(level);
  ASSERT_GT(moments.first_stage_change, 1.0);
  ASSERT_GT(moments.won, moments.first_stage_change);

  for (Moment moment : {Moment::start, Moment::mid_stage, Moment::hand_over, Moment::after_winning}) {
    for (Leave leave : {Leave::main_menu, Leave::replay, Leave::next}) {
      SCOPED_TRACE(std::string("level ") + std::to_string(level) + ", " + name_of(leave) + " at " + name_of(moment));
      const double at = time_of(moment, moments);
      const cy::testing::LevelRun run(level, "leave");
      const fs::path script = run.dir() / "leave.input";
      std::ofstream(script) << leaving_script(level, at, moment, leave);
      const auto game = run.play_file(script, at + kAfterLeaving);
      EXPECT_EQ(game.code, 0) << game.output.substr(game.output.size() > 2000 ? game.output.size() - 2000 : 0);
      if (game.code != 0) continue;  // the other ways out are still tried

      const Arrival arrival = arrival_after(run.trace(), at);
      EXPECT_TRUE(arrival.errors.empty()) << arrival.errors.front();
      if (leave == Leave::main_menu) {
        EXPECT_EQ(arrival.scenes, std::vector<std::string>{"MainMenu"});
      } else {
        EXPECT_EQ(arrival.scenes, (std::vector<std::string>{"LoadingScene", "GamePlay"}));
        const int expected = leave == Leave::next ? std::min(level + 1, kLevels) : level;
        EXPECT_EQ(arrival.instruction, first_instruction(expected)) << "level " << expected << " expected";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LeavingALevel, ::testing::Range(1, kLevels + 1),
                         [](const auto& param_info) { return "Level" + std::to_string(param_info.param); });

}  // namespace
