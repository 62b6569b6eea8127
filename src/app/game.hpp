#pragma once
// One run of the game from its command line: settings, storage, the world with its systems, the
// first scene, and the window or headless loop. `craneyard` and the development tools share it.
#include <functional>
#include <memory>

#include "app/options.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"

namespace cy {

struct GameHooks {
  // Called once the first scene is loaded, before the input script player joins the frame loop:
  // systems added here see each frame first and may feed the player lines of their own.
  std::function<void(World&, InputScriptPlayer&)> before_input;
};

// A run of the game, one frame at a time: the desktop loops over frame(), a browser calls it once
// per animation frame.
class RunningGame {
 public:
  // Null, with `exit_code` set, when the options or the assets are wrong (reported on stderr).
  static std::unique_ptr<RunningGame> start(const Options& options, const GameHooks& hooks, int& exit_code);
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  // Runs one frame; false once the run is over (quit, --until, window closed).
  bool frame();
  // Ends the run (the trace's end event, progress saved) and returns the process exit code.
  int finish();

 private:
  RunningGame();
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// start, every frame, finish. Returns the process exit code.
int run_game(const Options& options, const GameHooks& hooks = {});

}  // namespace cy
