/*
 * Runs a command line through popen, collects its output until the pipe ends and turns the wait
 * status into an exit code.
 */
#include "game_process.hpp"

#include <sys/wait.h>

#include <cstdio>

namespace cy::testing {

GameRun run_game(const std::string& binary, const std::string& args) {
  const std::string cmd = binary + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  // A missing binary does not end here: the shell itself starts, then exits with 127.
  if (!p) return {-1, "cannot start " + binary};
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace cy::testing
