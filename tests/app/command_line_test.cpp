// The craneyard program end to end: flags, traces, input scripts and what stays on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_fixture.hpp"
#include "platform/storage/settings_store.hpp"

namespace fs = std::filesystem;

namespace {

using cy::testing::CommandLine;
using cy::testing::read_trace;
using cy::testing::run;

// Plays a scripted level and checks it from two sides: the trace gives the order and timing of
// events, and the store left on disk gives the progress that was kept.
TEST_F(CommandLine, LevelFourPlaysToTheCompletePanelAndUnlocksLevelFive) {
  {
    // The inner scope ends this store's life before the program opens the same file. Starting from
    // 4 lets the 5 read at the end count as an unlock made by the run.
    cy::SettingsStore s;
    ASSERT_TRUE(s.open((dir / "settings.db").string()));
    s.set("levelUnlock", 4);
    s.flush();
  }
  const auto r = run("--headless --level 4 --until 12 --data-dir " + dir.string() + " --trace " +
                     (dir / "t.jsonl").string() + " --input " + fixture("level4-tasks.input"));
  ASSERT_EQ(r.code, 0) << r.output;
  const auto trace = read_trace(dir / "t.jsonl");
  std::vector<std::string> facade_ops;
  // -1 means not seen yet. last_task keeps the first match, so later progress events cannot move
  // it, while outcome and panel keep the last one.
  double last_task = -1, outcome = -1, panel = -1;
  for (auto& e : trace) {
    // Arguments are added as JSON text only when there are some: [1] gives "ShowSequence[1]", none
    // gives plain "HideBanner". The percentage below is tested with is_number because ProgressBar
    // traces an infinite one as text.
    if (e["event"] == "facade")
      facade_ops.push_back(e["op"].get<std::string>() + (e["args"].empty() ? "" : e["args"].dump()));
    // The task that brings the bar to 100 % is the level's last one.
    if (e["event"] == "progress" && last_task < 0 && e["percentage"].is_number() && e["percentage"] >= 100.0)
      last_task = e["t"];
    if (e["event"] == "outcome") outcome = e["t"];
    if (e["event"] == "panel" && e["name"] == "pnLevelComplete") panel = e["t"];
  }
  // The store opens and saves the level before the first scene loads.
  const auto first = std::find_if(trace.begin(), trace.end(), [](auto& e) { return e["event"] != "store"; });
  // Must stop the test here, as the next lines dereference first.
  ASSERT_NE(first, trace.end());
  EXPECT_EQ((*first)["event"], "scene");
  EXPECT_EQ((*first)["name"], "GamePlay");
  // The pause and its ad, the resume, and the banner under the level-complete panel: the panel's
  // ad waits until the player leaves it.
  const std::vector<std::string> expected = {"ShowSequence[1]", "HideNative", "HideBanner", "ShowBanner",
                                             "ShowSequence[2]", "HideBanner", "ShowBanner"};
  EXPECT_EQ(facade_ops, expected);
  ASSERT_GT(last_task, 0) << "no task brought the bar to 100 %";
  // The 2 s is the delay ProgressBar gives invoke_later before WaitInComplete. A missing outcome
  // stays at -1 and makes the difference negative, so it fails here too.
  EXPECT_NEAR(outcome - last_task, 2.0, 0.02);
  EXPECT_NEAR(panel - outcome, 3.0, 0.02);

  // Opened afresh after the program has ended, so the values can only come from the file. "level"
  // was not set above: the run itself wrote the 4.
  cy::SettingsStore s;
  ASSERT_TRUE(s.open((dir / "settings.db").string()));
  EXPECT_EQ(s.get("levelUnlock"), 5);
  EXPECT_EQ(s.get("level"), 4);
}

// Compares the two trace files as whole texts, so a change in order, time or number format fails
// as well as a missing event.
TEST_F(CommandLine, SameScriptGivesTheSameTraceEveryRun) {
  auto once = [&](const char* name) {
    // Each run has its own data folder, "a" or "b", so the second does not start from the progress
    // the first one saved.
    const auto r = run("--level 2 --until 8 --data-dir " + (dir / name).string() + " --trace " + (dir / name).string() +
                       ".jsonl --input " + fixture("level4-tasks.input"));
    EXPECT_EQ(r.code, 0) << r.output;
    std::ifstream in(dir / (std::string(name) + ".jsonl"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string a = once("a"), b = once("b");
  // Two traces that were never written would both read as empty and compare equal.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// One bad command line, the exit code it must give and a piece of the message it must print. In
// the cases below, 2 stands for arguments that are refused and 1 for a scene file that cannot be
// opened.
struct BadArgs {
  const char* args;
  int code;
  const char* message;
};
// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one CommandLine already has.
class CommandLineErrors : public CommandLine, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(CommandLineErrors, ExitWithACodeAndAClearMessage) {
  // The case's arguments come last, so that a bare "--level" ends the line and really has no value
  // after it.
  const auto r = run("--data-dir " + dir.string() + " " + GetParam().args);
  EXPECT_EQ(r.code, GetParam().code) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}
INSTANTIATE_TEST_SUITE_P(Flags, CommandLineErrors,
                         ::testing::Values(BadArgs{"--bogus", 2, "unknown option \"--bogus\""},
                                           BadArgs{"--level zero", 2, "--level takes"},
                                           BadArgs{"--until -1", 2, "--until takes"},
                                           BadArgs{"--level", 2, "--level needs a value"},
                                           BadArgs{"--set nokey", 2, "--set takes KEY=VALUE"},
                                           BadArgs{"--set no.such=1", 2, "unknown setting \"no.such\""},
                                           BadArgs{"--quality ultra", 2, "--quality takes low, medium or high"},
                                           BadArgs{"--dynamic-resolution -5", 2, "--dynamic-resolution takes"},
                                           BadArgs{"--dynamic-resolution 16.7", 2, "--dynamic-resolution takes"},
                                           BadArgs{"--scene NoSuchScene --until 1", 1, "cannot open the scene file"}));

TEST_F(CommandLine, BadInputScriptLineNamesFileAndLine) {
  const fs::path script = dir / "bad.input";
  // The first line is well formed, so the expected ":2:" shows that lines are counted from 1 and
  // that the fault is pinned to the right one.
  std::ofstream(script) << "0.5 axis Horizontal 1\n1.0 jump high\n";
  const auto r = run("--until 1 --data-dir " + dir.string() + " --input " + script.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("bad.input:2: unknown verb \"jump\""), std::string::npos) << r.output;
}

TEST_F(CommandLine, ANumberTheGameCannotHoldIsAnInputError) {
  const auto r = run("--until 1 --data-dir " + dir.string() + " --input " +
                     script("huge.input", "0.5 axis Horizontal 1\n0.6 axis Horizontal 1e100\n"));
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("huge.input:2: axis value \"1e100\" is outside -1 to 1"), std::string::npos) << r.output;
}

// Paths are looked up when their line runs (the objects come with the scene); one that finds no
// object ends the run there.
TEST_F(CommandLine, AScriptPathThatFindsNoObjectEndsTheRunNamingTheLine) {
  const auto r = run("--headless --until 5 --data-dir " + dir.string() + " --trace " + (dir / "t.jsonl").string() +
                     " --input " + script("lost.input", "0.5 axis Horizontal 1\n1.0 click NoSuchPanel/btn_ok\n"));
  // 1 and not 2: the script itself reads well, and the fault comes up only in play.
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("lost.input:2: no object named \"NoSuchPanel\" at the top of the scene"), std::string::npos)
      << r.output;
  const auto trace = read_trace(dir / "t.jsonl");
  ASSERT_FALSE(trace.empty());
  // The click is due at 1.0 and the run would last to 5, so a last event before 2.0 shows that it
  // stopped. An event without "t" counts as 99 and fails.
  EXPECT_LT(trace.back().value("t", 99.0), 2.0) << "the run went on after the fault";
}

TEST_F(CommandLine, BrokenSceneFileIsReportedWithItsPlace) {
  const auto r = run("--until 1 --data-dir " + dir.string() + " --scene " + fixture("broken-scene.json"));
  EXPECT_EQ(r.code, 1);
  // The message must lead from the file through object and component to the field and its index,
  // and then name the target that was not found.
  EXPECT_NE(r.output.find("broken-scene.json: object Shell, component LevelManager, field Levels[0]"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("no object named \"Canvas\""), std::string::npos) << r.output;
}

// The debug log's lines ("scene GamePlay", the ad rotation's counter and names, "Content Id: 3")
// go to the log file of the data folder with their texts as they are; the terminal shows them
// only with --verbose.
TEST_F(CommandLine, DebugLogGoesToTheLogFileAndToTheTerminalOnlyWhenVerbose) {
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "quiet");
    // A folder for each mode, so the log of the quiet run cannot satisfy the check on the verbose
    // one.
    const std::filesystem::path data = dir / (verbose ? "verbose" : "quiet");
    const auto r = run("--headless --level 2 --until 3 --data-dir " + data.string() + (verbose ? " --verbose" : ""));
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(data / "craneyard.log");
    const std::string logged(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(logged.find("scene GamePlay\n"), std::string::npos) << logged;
    // Comparing with verbose checks both ways: the line must be in the output with the flag and
    // absent without it.
    EXPECT_EQ(r.output.find("scene GamePlay") != std::string::npos, verbose) << r.output;
  }
}

// --quality is kept: a later run without it draws on the same level.
TEST_F(CommandLine, QualityIsKeptForLaterRuns) {
  // Both runs share this data folder, which is how the choice carries over: the second command
  // names no quality, yet must report low.
  const std::string common = "--headless --verbose --scene yards/showcase --until 0.05 --data-dir " + dir.string();
  const auto first = run(common + " --quality low --screenshot " + (dir / "a.png").string() + "@0");
  EXPECT_NE(first.output.find("graphics quality: low"), std::string::npos) << first.output;
  const auto later = run(common + " --screenshot " + (dir / "b.png").string() + "@0");
  EXPECT_NE(later.output.find("graphics quality: low"), std::string::npos) << later.output;
}

// Looks for each flag's name anywhere in the output, so the help text around it can change freely.
TEST_F(CommandLine, HelpListsTheFlags) {
  const auto r = run("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* flag : {"--headless", "--scene", "--level", "--data-dir", "--until", "--trace", "--input"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

}  // namespace
