#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/system/launch_browser.hpp"

extern char** environ;

namespace cy::device {
namespace {

// The browser outlives the call: a thread of its own waits for it, so that the finished process
// does not stay behind as a zombie until the game ends.
void reap_when_done(pid_t pid) {
  try {
    std::thread([pid] {
      int status;
      while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {}
    }).detach();
  } catch (const std::system_error& e) {
    log::error(std::string("cannot wait for the system browser: ") + e.what());
  }
}

}  // namespace

void launch_browser(const std::string& url) {
  std::string arg(url);
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    log::error("cannot start the system browser for " + arg);
    return;
  }
  reap_when_done(pid);
}

}  // namespace cy::device
