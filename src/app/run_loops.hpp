#pragma once
// The two ways the game runs once its first scene is loaded: in a window on the real clock, or
// headless on the deterministic clock (drawing off-screen only for screenshots).
#include "app/options.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"

namespace cy {

// Whether a window can be opened here (an X11 or Wayland display is named in the environment).
bool display_available();

// Both return the process exit code. The window hands every SDL event to `input`.
int run_headless(World& world, const Options& options);
int run_windowed(World& world, const Options& options, InputSystem& input);

}  // namespace cy
