// The local analytics service writes one JSON object a line and hands each line to the trace.
#include "platform/sdk/analytics.hpp"
#include "platform/sdk/sdk_error.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace cy::sdk {
namespace {

// Returns the lines without their line ends. A file that cannot be opened gives an empty list, so
// a missing log shows up as a failed comparison.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the path is ready. Clearing it matters
  // because the log is appended to: a leftover from a run with the same process number would add
  // lines.
  AnalyticsTest() { std::filesystem::remove_all(directory); }

  // One folder per test and process: CTest runs the tests of this file side by side.
  std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) /
                                    ("analytics_test-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
                                    "data";
  // Supplies the time written in each line, and moves only when a test advances it.
  SdkClock clock;
};

TEST_F(AnalyticsTest, WritesEachCallAsOneJsonLineAndPassesItOn) {
  std::vector<std::string> traced;
  {
    // The callback refers to the list outside this block, which therefore outlives the service.
    // The block ends the service before its file is read.
    Analytics analytics(directory, clock, [&](const std::string& line) { traced.push_back(line); });
    analytics.custom_event("Main Menu");
    // The three calls after this one carry the time 1.5, as nothing else moves the clock.
    clock.advance(1.5);
    analytics.custom_event("Level : 1", {{"machine", "tower crane"}, {"quote", "say \"hi\""}});
    analytics.set_user_gender(Gender::female);
    analytics.set_user_birth_year(1997);
    EXPECT_EQ(analytics.write_error(), "");
  }
  const std::vector<std::string> expected{
      R"({"time":0.0,"type":"custom_event","name":"Main Menu"})",
      R"({"time":1.5,"type":"custom_event","name":"Level : 1","params":{"machine":"tower crane","quote":"say \"hi\""}})",
      R"({"time":1.5,"type":"user_gender","gender":"female","code":1})",
      R"({"time":1.5,"type":"user_birth_year","year":1997})"};
  EXPECT_EQ(lines_of(directory / "analytics.jsonl"), expected);
  // The trace gets the very same text as the file, without a line end.
  EXPECT_EQ(traced, expected);
}

TEST_F(AnalyticsTest, LaterRunsAppend) {
  // Each temporary service is gone by the end of its statement, so the second one opens a file
  // that already has a line, as a later run would.
  Analytics(directory, clock).set_user_gender(Gender::male);
  Analytics(directory, clock).set_user_gender(Gender::unknown);
  const std::vector<std::string> lines = lines_of(directory / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("gender":"male","code":0)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("gender":"unknown","code":2)"), std::string::npos) << lines[1];
}

TEST_F(AnalyticsTest, BrokenTextIsWrittenNotThrown) {
  Analytics analytics(directory, clock);
  // The byte 0xff can never occur in UTF-8, which JSON text requires. The event must still leave
  // one line.
  analytics.custom_event("bad \xff name");
  EXPECT_EQ(lines_of(analytics.file()).size(), 1u);
}

TEST_F(AnalyticsTest, UnwritableDirectoryIsAClearError) {
  // Creates only the parent, then puts a plain file where the data directory belongs, so the log
  // cannot be opened beneath it.
  std::filesystem::create_directories(directory.parent_path());
  std::ofstream(directory) << "a file where the data directory should be";
  try {
    Analytics analytics(directory, clock);
    FAIL() << "opened a file inside a file";
  } catch (const SdkError& e) {
    EXPECT_EQ(std::string(e.what()),
              (directory / "analytics.jsonl").string() + ": cannot be opened for appending analytics lines");
  }
}

}  // namespace
}  // namespace cy::sdk
