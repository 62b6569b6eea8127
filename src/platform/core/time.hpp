#pragma once
// The world's clocks. Game time is scaled by `scale` and stops at 0; real time is not scaled.
#include <cstdint>

namespace cy {

struct Time {
  float scale = 1.0f;             // the global time scale; 0 stops physics steps and scaled waits
  float step = 0.02f;             // physics step length in game seconds
  float max_delta = 1.0f / 3.0f;  // cap on one frame's real delta
  // Read-only for game code:
  float delta = 0;           // this frame's game time (scaled); the step length inside on_step
  float unscaled_delta = 0;  // this frame's real time
  double time = 0;           // game seconds since the world started
  double real_time = 0;      // real seconds since the world started
  uint64_t frame = 0;        // frames completed so far
  bool in_step = false;
};

}  // namespace cy
