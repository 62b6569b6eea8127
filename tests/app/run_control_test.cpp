// How a run ends and how it is paced: --until on the unscaled clock, the trace's `end` event,
// --level with --scene, and --realtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "cli_fixture.hpp"
#include "platform/storage/settings_store.hpp"

namespace {

using cy::testing::CommandLine;
using cy::testing::read_trace;
using cy::testing::run;

// A run that hangs fails with timeout's 124 instead of holding up the suite.
cy::testing::GameRun run_bounded(const std::string& args) {
  // CY_GAME_BINARY has to be a string literal: it is joined to the text before it at compile time,
  // which makes timeout the program and the game its argument.
  return cy::testing::run_game("timeout 60 " CY_GAME_BINARY, args);
}

// The two clocks part here: --until follows the unscaled one, while the trace's t follows game
// time.
TEST_F(CommandLine, UntilCountsRealTimeSoAFrozenGameStillEnds) {
  // Key 7 sets the game speed to 0 in the main menu; game time stops at 0.5 s.
  const auto r = run_bounded("--headless --scene MainMenu --until 3 --data-dir " + dir.string() + " --trace " +
                             (dir / "t.jsonl").string() + " --input " + script("freeze.input", "0.5 key 7\n"));
  ASSERT_EQ(r.code, 0) << r.output;
  const auto trace = read_trace(dir / "t.jsonl");
  // back() on an empty vector is undefined, so an empty trace must stop the test here.
  ASSERT_FALSE(trace.empty());
  const auto& end = trace.back();
  EXPECT_EQ(end["event"], "end");
  EXPECT_EQ(end["reason"], "until");
  // 3 s x 60 frames = 180, although t stopped at frame 30. Measured on t, the limit of 3 would
  // never be reached and timeout would end the run with 124.
  EXPECT_EQ(end["frame"], 180) << "3 s of frames";
  EXPECT_NEAR(end["t"].get<double>(), 0.5, 1e-3) << "the game time stood still from the key on";
}

// One way for a run to end. The code is checked twice, as the exit status of the process and in
// the end event, so the two cannot drift apart.
struct Ending {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  const char* script;  // played in the main menu
  int code;
  const char* reason;
  int frame;  // the frame of the end event
};
// GoogleTest finds this through the argument's namespace, so it must stay beside Ending; without
// it a failure would print the struct's raw bytes.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }
class RunEnds : public CommandLine, public ::testing::WithParamInterface<Ending> {};

TEST_P(RunEnds, TheLastTraceLineGivesTheReason) {
  const Ending& e = GetParam();
  const auto r = run_bounded("--headless --scene MainMenu --until 2 --data-dir " + dir.string() + " --trace " +
                             (dir / "t.jsonl").string() + " --input " + script("end.input", e.script));
  EXPECT_EQ(r.code, e.code) << r.output;
  const auto trace = read_trace(dir / "t.jsonl");
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["event"], "end");
  EXPECT_EQ(trace.back()["reason"], e.reason);
  EXPECT_EQ(trace.back()["code"], e.code);
  EXPECT_EQ(trace.back()["frame"], e.frame);
}
// With an empty script the run goes to its limit: 2 s x 60 = frame 120. In the other case the
// first click opens the question and the Yes at 1.0 s ends the run at frame 60, well before
// --until.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RunEnds,
    ::testing::Values(Ending{"Until", "", 0, "until", 120},
                      Ending{"QuitQuestion",
                             "0.5 click Canvas/MainMenu/btn_Exit\n1.0 click Canvas/pnExit/btn_Exit_Yes\n", 0, "quit",
                             60}),
    [](const auto& test) { return std::string(test.param.name); });

// No --until is given, so the failed load itself has to end the run, and the trace still has to be
// closed with its end event.
TEST_F(CommandLine, ASceneThatCannotLoadEndsTheTraceWithTheError) {
  const auto r =
      run("--headless --scene NoSuchScene --data-dir " + dir.string() + " --trace " + (dir / "t.jsonl").string());
  EXPECT_EQ(r.code, 1) << r.output;
  const auto trace = read_trace(dir / "t.jsonl");
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["event"], "end");
  EXPECT_EQ(trace.back()["reason"], "error");
  EXPECT_NE(trace.back()["msg"].get<std::string>().find("cannot open the scene file"), std::string::npos);
}

TEST_F(CommandLine, LevelWithSceneStartsTheSceneAndStoresTheLevel) {
  const auto r = run("--headless --level 9 --scene yards/port-chain --until 0.1 --data-dir " + dir.string() +
                     " --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.code, 0) << r.output;
  const auto trace = read_trace(dir / "t.jsonl");
  // Takes the first scene event, so a later change to the right scene could not satisfy the check.
  const auto scene = std::find_if(trace.begin(), trace.end(), [](auto& e) { return e["event"] == "scene"; });
  ASSERT_NE(scene, trace.end());
  EXPECT_EQ((*scene)["name"], "yards/port-chain") << "the first scene";
  cy::SettingsStore s;
  // The game has exited by now, so the level is read back from what it stored on disk.
  ASSERT_TRUE(s.open((dir / "settings.db").string()));
  EXPECT_EQ(s.get("level"), 9);
}

TEST_F(CommandLine, RealtimePacesAHeadlessRunToTheWallClock) {
  // A steady clock is not moved by changes to the system time. The span also covers starting the
  // process, so only a lower bound can be checked.
  const auto started = std::chrono::steady_clock::now();
  const auto r = run("--headless --realtime --scene MainMenu --until 1.5 --data-dir " + dir.string() + " --trace " +
                     (dir / "t.jsonl").string());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_GE(took.count(), 1.5) << "90 frames take at least 1.5 s of wall time";
  const auto trace = read_trace(dir / "t.jsonl");
  ASSERT_FALSE(trace.empty());
  // 1.5 s x 60 = 90: pacing adds waiting between frames but leaves the step of each frame alone.
  EXPECT_EQ(trace.back()["frame"], 90) << "still 1/60 s a frame";
}

TEST_F(CommandLine, WatchTracesAnObjectOnEveryChangeOrEveryNFrames) {
  // A bare path is reported at frame 1 and then on a change; with @30 it is reported at each frame
  // that is a multiple of 30, changed or not.
  const auto r = run("--headless --scene MainMenu --until 1.5 --data-dir " + dir.string() + " --trace " +
                     (dir / "t.jsonl").string() + " --watch Canvas/pnExit --watch Canvas/MainMenu@30 --input " +
                     script("quit.input", "0.5 click Canvas/MainMenu/btn_Exit\n"));
  ASSERT_EQ(r.code, 0) << r.output;
  std::vector<std::string> exit_panel, menu;
  for (const auto& e : read_trace(dir / "t.jsonl")) {
    if (e["event"] != "watch") continue;
    // Shortens an event to text such as "30 on", so the comparisons below cover the whole sequence
    // and an extra or missing event fails too.
    const std::string seen = std::to_string(e["frame"].get<int>()) + (e["active"].get<bool>() ? " on" : " off");
    (e["path"] == "Canvas/pnExit" ? exit_panel : menu).push_back(seen);
    EXPECT_EQ(e["position"].size(), 3u);
    EXPECT_EQ(e["rotation"].size(), 3u);
  }
  // The quit question opens with the click at 0.5 s (frame 30) and the menu closes behind it.
  EXPECT_EQ(exit_panel, (std::vector<std::string>{"1 off", "30 on"}));
  // The report at frame 30 already says off, so objects are watched after that frame's click has
  // taken effect.
  EXPECT_EQ(menu, (std::vector<std::string>{"30 off", "60 off", "90 off"}));
}

TEST_F(CommandLine, WatchWithABadFrameCountIsRefused) {
  const auto r = run("--headless --data-dir " + dir.string() + " --watch Canvas@0");
  // Code 2 marks a refused command line, apart from the 1 of a scene that cannot load.
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("--watch takes PATH or PATH@FRAMES"), std::string::npos) << r.output;
}

}  // namespace
