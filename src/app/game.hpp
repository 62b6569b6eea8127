#pragma once
// One run of the game from its command line: settings, storage, the world with its systems, the
// first scene, and the window or headless loop. `craneyard` and the development tools share it.
#include <functional>

#include "app/options.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"

namespace cy {

struct GameHooks {
  // Called once the first scene is loaded, before the input script player joins the frame loop:
  // systems added here see each frame first and may feed the player lines of their own.
  std::function<void(World&, InputScriptPlayer&)> before_input;
};

// Returns the process exit code; errors in the options or the assets are reported on stderr.
int run_game(const Options& options, const GameHooks& hooks = {});

}  // namespace cy
