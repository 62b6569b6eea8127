// Where the debug log's lines go: all of them to the file and the sink, to stderr from the
// console level up, with their texts as written.
#include "platform/core/log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cy::log {
namespace {

TEST(Log, FileTakesEveryLineAndTheTerminalFromTheConsoleLevelUp) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cy-log-" + std::to_string(::getpid()) + ".log");
  struct Case {
    Level console;
    const char* terminal;
  };
  const Case cases[] = {{Level::info, "1\nno sound\nerror: The ad failed to be shown.\n"},
                        {Level::warning, "no sound\nerror: The ad failed to be shown.\n"},
                        {Level::error, "error: The ad failed to be shown.\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.console));
    ASSERT_TRUE(open_file(file.string()));
    set_console_level(c.console);
    ::testing::internal::CaptureStderr();
    info("1");
    warning("no sound");
    error("The ad failed to be shown.");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.terminal);
    set_console_level(Level::info);
    ASSERT_TRUE(open_file(""));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1\nno sound\nerror: The ad failed to be shown.\n");
  }
  EXPECT_FALSE(open_file((file / "not-a-folder" / "x.log").string()));
  info("the log goes on without a file");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace cy::log
