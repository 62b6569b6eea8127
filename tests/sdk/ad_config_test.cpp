// Fill policies and the ad configuration: file, settings and their errors.
#include "platform/sdk/ad_config.hpp"
#include "platform/sdk/sdk_error.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace cy::sdk {
namespace {

// Asks the policy about requests 1, 2, 3 and so on, and writes 1 for a fill and 0 for a refusal.
// Counting starts at 1, which is why every:2 reads 010101 and not 101010.
std::string pattern(const FillPolicy& policy, int requests) {
  std::string fills;
  for (int request = 1; request <= requests; ++request) fills += policy.fills(request) ? '1' : '0';
  return fills;
}

struct PolicyCase {
  std::string text;
  std::string first_six;
};

// Adds nothing to the parameter it carries, but gives the policy table a suite of its own.
class FillPolicyText : public ::testing::TestWithParam<PolicyCase> {};

// Goes both ways: the text must parse to the expected behaviour, and the policy must give the same
// text back. The parse is asserted, not just expected, because the lines after it dereference the
// result.
TEST_P(FillPolicyText, ParsesToItsPatternAndBack) {
  std::string problem;
  const std::optional<FillPolicy> policy = FillPolicy::parse(GetParam().text, problem);
  ASSERT_TRUE(policy) << problem;
  EXPECT_EQ(pattern(*policy, 6), GetParam().first_six);
  EXPECT_EQ(policy->text(), GetParam().text);
}

// Six requests are enough to see a policy repeat: every:3 fills the third and the sixth, and
// sequence:1,0,0 starts over at the fourth. The longer sequence:0,1,1,0 wraps after four, giving
// 0110 and then 01.
INSTANTIATE_TEST_SUITE_P(Policies, FillPolicyText,
                         ::testing::Values(PolicyCase{"always", "111111"}, PolicyCase{"never", "000000"},
                                           PolicyCase{"every:1", "111111"}, PolicyCase{"every:2", "010101"},
                                           PolicyCase{"every:3", "001001"}, PolicyCase{"sequence:1,0,0", "100100"},
                                           PolicyCase{"sequence:0,1,1,0", "011001"}));

TEST(FillPolicy, RefusesTextThatIsNoPolicy) {
  // Covers an unknown word, counts that are zero, negative, not numeric or absent, and sequences
  // that are empty, have a gap or hold a digit other than 0 and 1. The last entry differs from a
  // valid policy only in its capital letter.
  for (const std::string text : {"sometimes", "every:0", "every:-2", "every:x", "every:", "sequence:", "sequence:1,2",
                                 "sequence:1,,0", "Always"}) {
    std::string problem;
    EXPECT_FALSE(FillPolicy::parse(text, problem)) << text;
    // The problem text must quote the refused input, so that whoever wrote the configuration can
    // find it.
    EXPECT_NE(problem.find('"' + text + '"'), std::string::npos) << problem;
  }
}

// The factories take values straight from code, without the checks that the parser makes on text,
// so they must cope with these themselves. A period of 0 then fills every request, and an empty
// sequence fills none.
TEST(FillPolicy, DegenerateFactoriesDoNotDivideByZero) {
  EXPECT_EQ(pattern(FillPolicy::every_nth(0), 3), "111");
  EXPECT_EQ(pattern(FillPolicy::sequence({}), 3), "000");
}

// A unit that has no entry of its own gets the general values, so the name asked for here does not
// matter.
TEST(AdConfig, DefaultsFillEveryAdAfterHalfASecond) {
  const AdConfig config;
  EXPECT_DOUBLE_EQ(config.load_delay_for("any unit"), 0.5);
  EXPECT_EQ(config.fill_for("any unit").text(), "always");
  EXPECT_TRUE(config.video_supported);
  EXPECT_EQ(config.look, AdLook::styled);
  EXPECT_DOUBLE_EQ(config.close_delay, 2.0);
}

TEST(AdConfig, FileSetsEveryKey) {
  AdConfig config;
  // A null for auto_close clears the optional value, which means full-screen ads stay up until
  // closed. The two units each set one key only, to show that the other is inherited.
  apply_ad_config_json(config, R"({
    "load_delay": 1.25, "fill": "every:2", "auto_close": null, "video_length": 4,
    "reward": {"type": "bricks", "amount": 2.5},
    "video": {"supported": false, "placements": ["video"], "result": "skipped"},
    "units": {"house": {"fill": "never"}, "slow": {"load_delay": 3}}
  })",
                       "ads.json");
  EXPECT_DOUBLE_EQ(config.load_delay, 1.25);
  EXPECT_EQ(config.fill.text(), "every:2");
  EXPECT_FALSE(config.auto_close);
  EXPECT_DOUBLE_EQ(config.video_length, 4.0);
  EXPECT_EQ(config.reward.type, "bricks");
  EXPECT_DOUBLE_EQ(config.reward.amount, 2.5);
  EXPECT_FALSE(config.video_supported);
  EXPECT_EQ(config.video_placements, std::vector<std::string>{"video"});
  EXPECT_EQ(config.video_result, VideoResult::skipped);
  EXPECT_EQ(config.fill_for("house").text(), "never");
  // The unit sets only its delay, so its fill comes from the general every:2. The house unit is
  // the mirror image: its own fill, but the general delay of 1.25.
  EXPECT_EQ(config.fill_for("slow").text(), "every:2");
  EXPECT_DOUBLE_EQ(config.load_delay_for("slow"), 3.0);
  EXPECT_DOUBLE_EQ(config.load_delay_for("house"), 1.25);
}

// The file is applied first and the settings after it on the same object, so the later call wins
// for each key it names.
TEST(AdConfig, SettingsOverrideTheFile) {
  AdConfig config;
  apply_ad_config_json(config, R"({"fill": "never", "auto_close": 2})", "ads.json");
  // Dots part the key into steps, and a unit's name may itself contain dashes and a slash. The
  // word off does for auto_close what null does in a file, clearing the 2 seconds set above.
  for (const char* setting :
       {"fill=sequence:1,0", "auto_close=off", "video.supported=false", "units.ca-app-pub-1/2.fill=every:3",
        "units.ca-app-pub-1/2.load_delay=0", "video.placements=video,rewardedVideo,bonus", "reward.amount=7",
        "mode=test", "close_delay=0"}) {
    apply_ad_setting(config, setting);
  }
  EXPECT_EQ(config.fill.text(), "sequence:1,0");
  EXPECT_FALSE(config.auto_close);
  EXPECT_FALSE(config.video_supported);
  EXPECT_EQ(config.fill_for("ca-app-pub-1/2").text(), "every:3");
  // Zero is a real override and must not be taken for a unit without a delay, which would give the
  // default half second.
  EXPECT_DOUBLE_EQ(config.load_delay_for("ca-app-pub-1/2"), 0.0);
  EXPECT_EQ(config.video_placements, (std::vector<std::string>{"video", "rewardedVideo", "bonus"}));
  EXPECT_DOUBLE_EQ(config.reward.amount, 7.0);
  EXPECT_EQ(config.look, AdLook::test);
  EXPECT_DOUBLE_EQ(config.close_delay, 0.0);
}

// One faulty input and the whole message it must produce. The flag tells whether the text is a
// single key=value setting or a JSON document. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct BadConfig {
  const char* name;
  std::string json_or_setting;
  bool is_setting;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// BadConfig. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadConfig& c, std::ostream* out) { *out << c.name; }

class AdConfigError : public ::testing::TestWithParam<BadConfig> {};

// Compares the complete message, so any change of wording in the configuration code has to be
// repeated in the table below.
TEST_P(AdConfigError, NamesTheSourceThePlaceAndTheProblem) {
  const BadConfig& c = GetParam();
  AdConfig config;
  try {
    if (c.is_setting) apply_ad_setting(config, c.json_or_setting);
    else apply_ad_config_json(config, c.json_or_setting, "data/ads.json");
    // Reached only if nothing was thrown, which would mean that the bad input was accepted.
    FAIL() << "accepted " << c.json_or_setting;
  } catch (const SdkError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// Columns count from 1. In the nesting case the text before the first bracket is 10 characters
// long and the outer object is already one level, so the hundredth bracket, at column 110, is the
// first to go beyond 100 levels. Problems in the values are reported by their path instead, as in
// /units/house/fill, and settings use the same paths as files.
INSTANTIATE_TEST_SUITE_P(
    Configs, AdConfigError,
    ::testing::Values(
        BadConfig{"Syntax", "{\n  \"fill\": always\n}", false,
                  "data/ads.json: line 2, column 11: syntax error while parsing value - invalid literal; "
                  "last read: '\"fill\": a'"},
        BadConfig{"NumberTooLarge", "{\"load_delay\": 1e400}", false,
                  "data/ads.json: line 1, column 20: number overflow parsing '1e400'"},
        BadConfig{"NestedTooDeep", "{\"units\": " + std::string(1000, '[') + std::string(1000, ']') + "}", false,
                  "data/ads.json: line 1, column 110: nested more than 100 lists or objects deep"},
        BadConfig{"NotAnObject", "[1, 2]", false, "data/ads.json: /: expected an object"},
        BadConfig{"UnknownKey", R"({"fil": "never"})", false, "data/ads.json: /fil: unknown setting"},
        BadConfig{"NegativeDelay", R"({"load_delay": -1})", false,
                  "data/ads.json: /load_delay: seconds cannot be negative"},
        BadConfig{"DelayAsText", R"({"load_delay": "soon"})", false,
                  "data/ads.json: /load_delay: expected a number of seconds"},
        BadConfig{"UnitFill", R"({"units": {"house": {"fill": "every:0"}}})", false,
                  "data/ads.json: /units/house/fill: \"every:0\": every:N needs a whole number N of at least 1"},
        BadConfig{"VideoResult", R"({"video": {"result": "won"}})", false,
                  "data/ads.json: /video/result: unknown result \"won\" (use failed, skipped or finished)"},
        BadConfig{"SettingFill", "fill=sometimes", true,
                  "ad setting \"fill=sometimes\": /fill: unknown fill \"sometimes\" (use always, never, every:N or "
                  "sequence:1,0,...)"},
        BadConfig{"SettingWithoutValue", "fill", true, "ad setting \"fill\": expected key=value"},
        BadConfig{"SettingUnknown", "video.colour=red", true,
                  "ad setting \"video.colour=red\": /video/colour: unknown setting"},
        BadConfig{"SettingMode", "mode=debug", true,
                  "ad setting \"mode=debug\": /mode: unknown mode \"debug\" (use styled or test)"},
        BadConfig{"SettingCloseDelay", "close_delay=-2", true,
                  "ad setting \"close_delay=-2\": /close_delay: seconds cannot be negative"},
        BadConfig{"SettingSupported", "video.supported=maybe", true,
                  "ad setting \"video.supported=maybe\": /video/supported: expected true or false"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(AdConfig, MissingFileKeepsTheBaseAndAFileIsRead) {
  const auto directory = std::filesystem::path(::testing::TempDir()) / "ad_config_test";
  std::filesystem::create_directories(directory);
  AdConfig base;
  // Differs from the default of 0.5, so the checks can tell a kept base from a fresh
  // configuration.
  base.load_delay = 2.0;
  // A file that does not exist is no error: the base comes back as it was.
  EXPECT_DOUBLE_EQ(load_ad_config(directory / "absent.json", base).load_delay, 2.0);

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line reads it.
  std::ofstream(directory / "ads.json") << R"({"fill": "never"})";
  const AdConfig read = load_ad_config(directory / "ads.json", base);
  EXPECT_EQ(read.fill.text(), "never");
  // The file names only the fill, so the delay still comes from the base.
  EXPECT_DOUBLE_EQ(read.load_delay, 2.0);

  // Unlike an absent file, one that is present but wrong must throw, and the message starts with
  // the path that was asked for.
  std::ofstream(directory / "broken.json") << R"({"fill": 3})";
  try {
    load_ad_config(directory / "broken.json");
    FAIL() << "accepted a number as fill";
  } catch (const SdkError& e) {
    EXPECT_EQ(std::string(e.what()), (directory / "broken.json").string() + ": /fill: expected a string");
  }
}

}  // namespace
}  // namespace cy::sdk
