#pragma once
// Runs the craneyard program as a player or a script would, for end-to-end tests.
#include <string>

namespace cy::testing {

struct GameRun {
  int code;            // the exit code (-1 when it did not exit normally)
  std::string output;  // standard output and error together
};

// Runs `binary args` through the shell and waits for it.
GameRun run_game(const std::string& binary, const std::string& args);

}  // namespace cy::testing
