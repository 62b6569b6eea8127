#pragma once
// The two ways the game runs once its first scene is loaded: in a window on the real clock, or
// headless on the deterministic clock (drawing off-screen only for screenshots). Either is a
// loop of frames that its caller drives one frame at a time: the desktop in a plain loop, the
// browser once per animation frame.
#include <memory>
#include <string>

#include "app/options.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"

namespace cy {

// How a run stopped: the process exit code and the reason the trace's `end` event gives.
struct RunEnd {
  int code = 0;
  std::string reason;  // "until", "window closed", "quit" (code 0) or "error"
};

// Whether a window can be opened here: an X11 or Wayland display is named in the environment;
// in a browser, always (the page's canvas).
bool display_available();

class FrameLoop {
 public:
  virtual ~FrameLoop() = default;
  // Runs one frame; false once the run is over (the frame is then not run), and end() says how.
  virtual bool step() = 0;
  virtual RunEnd end() const = 0;
};

// The window hands every SDL event to `input`; without a window the headless loop is returned.
std::unique_ptr<FrameLoop> make_headless_loop(World& world, const Options& options);
std::unique_ptr<FrameLoop> make_window_loop(World& world, const Options& options, InputSystem& input);

// Whether the loop goes on: not once the game asked to quit, nor once `--until` seconds of real
// time (the deterministic clock headless) have passed. Game time would never get there at time
// scale 0; at time scale 1 the two clocks are the same.
bool keeps_running(const World& world, std::optional<double> until);
// The end of a run that left its loop without a window being closed.
RunEnd loop_end(const World& world);

}  // namespace cy
