// Input scripts: every bad line is refused when the script is read, with its line; times and
// frames land in the frames the timing rule says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"

#include "../core/log_capture.hpp"

namespace cy {
namespace {

// Reads input scripts from text and plays them against a small world, checking both stages apart.
// Parsing turns text into ScriptLine values or returns an error, and refuses bad numbers, keys,
// path syntax and order before anything runs. An InputScriptPlayer added to a world then carries
// out the lines as frames pass, and object paths are resolved only at that point. Results are
// observed through a pointer callback, the trace listener or the player's failure text. The trace
// listener is global, so a test that sets it must clear it again.
struct BadLine {
  const char* text;
  const char* problem;  // expected after "s.input:2: "
};
// Found by the test framework through the namespace; failures then show the script line instead of
// the struct's raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.text; }
class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, IsAParseErrorNamingTheLine) {
  std::vector<ScriptLine> lines;
  // A good line at 1 s goes first. It makes the bad line number 2 and gives the time order
  // something to break: "0.5 click Canvas" is fine alone but goes backwards here.
  const auto e = parse_input_script(std::string("1 axis Horizontal 1\n") + GetParam().text + "\n", "s.input", lines);
  ASSERT_TRUE(e) << "accepted: " << GetParam().text;
  // The position must open the message, while the problem may stand anywhere after it.
  EXPECT_EQ(e->message.rfind("s.input:2: ", 0), 0u) << e->message;
  EXPECT_NE(e->message.find(GetParam().problem), std::string::npos) << e->message;
}
// Neighbouring rows separate failures that look alike. 1e100 fits a double and is refused by the
// axis limits, while 1e400 does not fit even a double. 1e-50 would turn into 0 as a float, and
// 1e39 is above the largest float, about 3.4e38. Touch id 3000000000 is whole but above
// 2147483647, the 32-bit signed limit. In key names an underscore stands for a space, so
// Left__Shift with two of them names no key.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BadScriptLine,
    ::testing::Values(BadLine{"1 axis Horizontal 1e100", "axis value \"1e100\" is outside -1 to 1"},
                      BadLine{"1 axis Horizontal 1e-50", "axis value \"1e-50\" is too close to 0"},
                      BadLine{"1 axis Horizontal nan", "axis value \"nan\" is not a finite number"},
                      BadLine{"1 axis Horizontal 1e400", "axis value \"1e400\" is out of range"},
                      BadLine{"1 axis Horizontal 0.5x", "axis value \"0.5x\" is not a number"},
                      BadLine{"1 pointer move 1e39 0", "pointer position \"1e39\" is outside"},
                      BadLine{"1 pointer move 0 inf", "pointer position \"inf\" is not a finite number"},
                      BadLine{"1 touch nan began 1 1", "touch id \"nan\" is not a finite number"},
                      BadLine{"1 touch 3000000000 began 1 1", "touch id \"3000000000\" is outside"},
                      BadLine{"1 touch 1e10 began 1 1", "touch id \"1e10\" is outside"},
                      BadLine{"1 touch 1.5 began 1 1", "touch id \"1.5\" is not a whole number"},
                      BadLine{"1 touch -1 began 1 1", "touch id \"-1\" is outside"},
                      BadLine{"1 touch 0 began 1 nan", "touch position \"nan\" is not a finite number"},
                      BadLine{"nan click Canvas", "time \"nan\" is not a finite number"},
                      BadLine{"inf click Canvas", "time \"inf\" is not a finite number"},
                      BadLine{"-1 click Canvas", "time \"-1\" is outside"},
                      BadLine{"@0 click Canvas", "frame \"@0\" is outside"},
                      BadLine{"@1.5 click Canvas", "frame \"@1.5\" is not a whole number"},
                      BadLine{"@ click Canvas", "frame \"@\" is not a number"},
                      BadLine{"0.5 click Canvas", "times must not go backwards"},
                      BadLine{"1.5 call Shell ProgressBar Progress 1e10", "argument \"1e10\" is outside"},
                      BadLine{"1.5 call Shell ProgressBar Progress nan", "argument \"nan\" is not a finite number"},
                      BadLine{"1 key NoSuchKey", "unknown key \"NoSuchKey\""},
                      BadLine{"1 keydown Left__Shift", "unknown key \"Left__Shift\""}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// These paths are malformed as text, so they fail without a world. A well-formed path to an object
// that does not exist passes the parser and fails only when its line runs.
INSTANTIATE_TEST_SUITE_P(Paths, BadScriptLine,
                         ::testing::Values(BadLine{"1 click Canvas//btnOk", "empty step in path \"Canvas//btnOk\""},
                                           BadLine{"1 press Canvas/", "empty step in path \"Canvas/\""},
                                           BadLine{"1 release Crate[x]", "bad index in path step \"Crate[x]\""},
                                           BadLine{"1 call Box[ Answers Double 1", "bad index in path step \"Box[\""}),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST(ScriptLines, GoodLinesKeepTheirValues) {
  std::vector<ScriptLine> lines;
  // The moments mix seconds and frames but still rise: 0.5 s is frame 30, then comes @61, and 1.02
  // s falls in frame 62.
  const auto e = parse_input_script(
      "0 axis Horizontal -1\n0.5 touch 7 began 10.5 -20\n@61 pointer move 3 4\n1.02 key Left_Shift\n"
      "1.5 call Shell ProgressBar Progress 100\n",
      "s.input", lines);
  ASSERT_FALSE(e) << e->message;
  // Ends the test on a wrong count, because the checks below index the lines directly.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].numbers, (std::vector<float>{-1}));
  EXPECT_EQ(lines[1].touch_id, 7);
  // 10.5 and -20 are exact in binary, so comparing floats for equality holds.
  EXPECT_EQ(lines[1].numbers, (std::vector<float>{10.5f, -20}));
  // The frame is set for a line written with @ and has to be present before it is read.
  ASSERT_TRUE(lines[2].frame);
  EXPECT_EQ(*lines[2].frame, 61u);
  EXPECT_EQ(lines[2].numbers, (std::vector<float>{3, 4}));
  // An argument without a fraction is kept as an integer and not as a float.
  EXPECT_EQ(lines[4].arg.kind, ArgKind::integer);
  EXPECT_EQ(lines[4].arg.i, 100);
}

// Seconds and frames can only be compared after conversion at 60 frames a second, and this happens
// while reading, before any frame runs.
TEST(ScriptLines, AFrameBeforeTheLineAboveIsRefused) {
  std::vector<ScriptLine> lines;
  // 2 s is frame 120; @60 would have to run before it.
  const auto e = parse_input_script("2 axis Horizontal 1\n@60 axis Horizontal 0\n", "s.input", lines);
  ASSERT_TRUE(e);
  EXPECT_NE(e->message.find("s.input:2: this line comes before the frame of the line above"), std::string::npos)
      << e->message;
}

// The frame (1 for the first) in which each line's pointer reached the sink, stepping 1/60 s.
std::vector<uint64_t> frames_played(const std::string& script, int frames) {
  std::vector<ScriptLine> lines;
  // A parse error is reported but does not stop the helper, as a fatal assertion cannot be used in
  // a function that returns a value.
  if (auto e = parse_input_script(script, "s.input", lines)) ADD_FAILURE() << e->message;
  World world;
  std::vector<uint64_t> played;
  RawInputSink sink;
  // Only the pointer callback is filled in, so scripts given to this helper should hold pointer
  // lines alone. Two lines played in one frame leave two equal entries.
  sink.pointer = [&](const std::string&, float, float) { played.push_back(world.time().frame); };
  InputScriptPlayer player(std::move(lines), "s.input", sink);
  world.add_system(player);
  // The count must reach the last expected frame, otherwise its line is missing from the result.
  for (int i = 0; i < frames; ++i) world.frame(1.0f / 60);
  return played;
}

struct Timing {
  // The first word of a script line: seconds, or @ and a frame number counted from 1.
  const char* moment;
  uint64_t frame;
};
class ScriptTiming : public ::testing::TestWithParam<Timing> {};
// Frame n ends at n/60 s, and a line belongs to the first frame whose end reaches its moment. Time
// 0 therefore runs in frame 1, 1 s in frame 60 and 1.0001 s in frame 61. 80 frames leave room
// beyond the latest expected one, 62.
TEST_P(ScriptTiming, ALineRunsInTheFirstFrameWhoseRealTimeReachesIt) {
  EXPECT_EQ(frames_played(std::string(GetParam().moment) + " pointer move 1 1\n", 80),
            (std::vector<uint64_t>{GetParam().frame}))
      << GetParam().moment;
}
// A small tolerance is needed: 1.016667 is about 0.0000003 s past the end of frame 61 yet still
// belongs to it, while 1.0167, about 0.00003 s past, moves to frame 62.
INSTANTIATE_TEST_SUITE_P(Rule, ScriptTiming,
                         ::testing::Values(Timing{"0", 1}, Timing{"@1", 1}, Timing{"1", 60}, Timing{"@61", 61},
                                           Timing{"1.016667", 61},  // frame 61 ends at 1.0166667
                                           Timing{"1.0166", 61},    // rounded down: the same frame
                                           Timing{"1.0167", 62},    // rounded up: past frame 61's end
                                           Timing{"1.0001", 61}),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

// 0.5 s is frame 30 and 0.55 s is frame 33, with two lines at @31 between them. Equal frames are
// allowed and neither line is pushed into the next frame.
TEST(ScriptLines, FramesAndTimesInterleaveInTheirOrder) {
  EXPECT_EQ(
      frames_played("0.5 pointer down 1 1\n@31 pointer move 2 2\n@31 pointer move 3 3\n0.55 pointer up 3 3\n", 60),
      (std::vector<uint64_t>{30, 31, 31, 33}));
}

// A component whose operations return something, as a scene's could.
class Answers : public Component {
 public:
  // The three operations cover a number, a truth value and no result, each of which the trace has
  // to represent.
  int Double(int n) { return 2 * n; }
  bool Ready() { return true; }
  void Nothing() {}
};
// The names registered here are the ones a script's call line uses to reach the component and its
// operations.
CY_COMPONENT(Answers, "a test fixture") {
  r.op("Double", &Answers::Double);
  r.op("Ready", &Answers::Ready);
  r.op("Nothing", &Answers::Nothing);
}

TEST(ScriptLines, ACallTracesWhatTheOperationReturned) {
  std::vector<ScriptLine> lines;
  // All three calls are due at time 0, so the single frame below must run them all.
  ASSERT_FALSE(parse_input_script(
      "0 call Box Answers Double 21\n0 call Box Answers Ready\n0 call Box Answers Nothing\n", "s.input", lines));
  World world;
  world.create("Box").add_component<Answers>();
  InputScriptPlayer player(std::move(lines), "s.input");
  world.add_system(player);
  std::vector<nlohmann::json> calls;
  // Other trace events may arrive as well, so only those named "call" are kept.
  trace::set_listener([&](std::string_view name, const nlohmann::json& fields) {
    if (name == "call") calls.push_back(fields);
  });
  world.frame(1.0f / 60);
  // The listener refers to a local vector. It is removed before the fatal check below, which could
  // otherwise leave the test with the listener still set.
  trace::set_listener(nullptr);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0]["op"], "Double");
  // The argument is traced as the text from the script, the result as a JSON number.
  EXPECT_EQ(calls[0]["arg"], "21");
  EXPECT_EQ(calls[0]["returned"], 42);
  EXPECT_EQ(calls[1]["returned"], true);
  // An operation that returns nothing is traced as null.
  EXPECT_TRUE(calls[2]["returned"].is_null());
  EXPECT_EQ(calls[2]["path"], "Box");
}

struct UnfoundPath {
  const char* path;
  const char* problem;  // expected after "s.input:2: "
};
void PrintTo(const UnfoundPath& u, std::ostream* os) { *os << u.path; }
class PathThatFindsNoOneObject : public ::testing::TestWithParam<UnfoundPath> {};

// The objects may not exist until a scene loads, so paths are looked up when their line runs; one
// that finds no object, or two, stops the script there and ends the run with exit code 1.
TEST_P(PathThatFindsNoOneObject, StopsTheScriptNamingTheLine) {
  std::vector<ScriptLine> lines;
  // The fault sits between two calls. The first shares frame 1 with it and must run; the second is
  // due in frame 2 and must not.
  ASSERT_FALSE(parse_input_script(
      std::string("0 call Box Answers Nothing\n@1 click ") + GetParam().path + "\n@2 call Box Answers Nothing\n",
      "s.input", lines));
  World world;
  world.create("Box").add_component<Answers>();
  // Two objects of one name make the plain path ambiguous; their indexes are 0 and 1.
  world.create("Crate");
  world.create("Crate");
  world.create("Hidden").set_active(false);
  InputScriptPlayer player(std::move(lines), "s.input");
  world.add_system(player);
  int calls = 0;
  trace::set_listener([&](std::string_view name, const nlohmann::json&) { calls += name == "call"; });
  testing::LogCapture log;
  // Runs one frame beyond the last line's, so a player that went on after the fault would be
  // caught.
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  trace::set_listener(nullptr);
  EXPECT_EQ(calls, 1) << "the line after the fault ran";
  const std::string expected = std::string("s.input:2: ") + GetParam().problem;
  EXPECT_EQ(player.failure(), expected);
  // Exactly one entry: the fault is logged once although further frames follow it.
  EXPECT_EQ(log.errors, std::vector<std::string>{expected});
  EXPECT_TRUE(world.quit_requested());
  EXPECT_EQ(world.exit_code(), 1);
}
// An index picks among objects of the same name, counted from 0, so Crate[2] is already past the
// end. An inactive object is found but still refused as a click target.
INSTANTIATE_TEST_SUITE_P(
    Lookups, PathThatFindsNoOneObject,
    ::testing::Values(UnfoundPath{"Crate",
                                  "2 objects are named \"Crate\" at the top of the scene; write Crate[0] to Crate[1]"},
                      UnfoundPath{"Crate[2]", "only 2 objects are named \"Crate\" at the top of the scene"},
                      UnfoundPath{"Crate[1]/Lid", "no object named \"Lid\" under Crate"},
                      UnfoundPath{"Nowhere", "no object named \"Nowhere\" at the top of the scene"},
                      UnfoundPath{"Hidden", "the object at Hidden is inactive"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

}  // namespace
}  // namespace cy
