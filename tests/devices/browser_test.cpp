// Opening an address in the system browser: the started browser process is reaped once it ends,
// and when no browser can show it the address is printed for the player instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "../core/log_capture.hpp"
#include "platform/system/device.hpp"

namespace fs = std::filesystem;

namespace {

// Children of this process that have ended but were not waited for.
int zombie_children() {
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold spaces, so read after its closing parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && state == 'Z' && ppid == getpid())
      ++zombies;
  }
  return zombies;
}

bool wait_for(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(Browser, FinishedBrowserLeavesNoZombie) {
  const fs::path dir = fs::temp_directory_path() / ("cy-browser-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path opened = dir / "opened.txt";
  // A stand-in browser that notes the address and ends at once.
  const fs::path program = dir / "xdg-open";
  std::ofstream(program) << "#!/bin/sh\necho \"$1\" > '" << opened.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
  cy::device::set_browser_enabled(true);

  EXPECT_TRUE(cy::device::open_url("https://example.org/page"));
  EXPECT_TRUE(wait_for([&] { return fs::exists(opened) && fs::file_size(opened) > 0; })) << "the browser never ran";
  EXPECT_TRUE(wait_for([] { return zombie_children() == 0; })) << "the ended browser is still a zombie";

  cy::device::set_browser_enabled(false);
  setenv("PATH", old_path.c_str(), 1);
  fs::remove_all(dir);
}

// Without a browser that shows it (none installed, or one that fails) the player reads the
// address on the terminal; a browser that works prints nothing.
TEST(Browser, AddressIsPrintedOnlyWhenNoBrowserShowsIt) {
  struct Case {
    const char* name;
    const char* script;  // the stand-in xdg-open, or none on the PATH at all
    bool printed;
  };
  const Case cases[] = {
      {"browser shows it", "exit 0", false}, {"browser fails", "exit 3", true}, {"no xdg-open", nullptr, true}};
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::string url = "https://example.org/rate?id=com.craneyard.game";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = fs::temp_directory_path() / ("cy-browser-fallback-" + std::to_string(getpid()));
    fs::create_directories(dir);
    if (c.script) {
      std::ofstream(dir / "xdg-open") << "#!/bin/sh\n" << c.script << "\n";
      fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    }
    setenv("PATH", dir.string().c_str(), 1);  // the stand-in or nothing: never the real browser
    cy::device::set_browser_enabled(true);
    cy::testing::LogCapture log;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(cy::device::open_url(url));
    EXPECT_TRUE(wait_for([] { return zombie_children() == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the reaping thread prints after the wait
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const bool in_log = !log.errors.empty() && log.errors.back().ends_with(url);
    EXPECT_EQ(printed.find(url) != std::string::npos || in_log, c.printed) << printed;
    cy::device::set_browser_enabled(false);
    setenv("PATH", old_path.c_str(), 1);
    fs::remove_all(dir);
  }
}

}  // namespace
