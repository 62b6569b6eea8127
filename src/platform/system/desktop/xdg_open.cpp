#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/system/launch_browser.hpp"

extern char** environ;

namespace cy::device {
namespace {

// The browser outlives the call: a thread of its own waits for it, so that the finished process
// does not stay behind as a zombie until the game ends. When it could not show the address (no
// browser set up), the address is printed for the player instead; straight to stderr, since the
// log and the trace belong to the main thread.
void reap_when_done(pid_t pid, std::string url) {
  try {
    std::thread([pid, url = std::move(url)] {
      int status = 0;
      while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {}
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "the system browser could not open the address; open it yourself: %s\n", url.c_str());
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
    log::error("cannot start the system browser (xdg-open); open the address yourself: " + arg);
    return;
  }
  reap_when_done(pid, arg);
}

}  // namespace cy::device
