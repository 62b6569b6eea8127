#pragma once
// One button's state against the input frame stamp: "went down this frame" compares the frame
// the press happened in with the current one, so nothing has to be cleared between frames.
#include <cstdint>

namespace cy::devices {

using FrameStamp = std::uint64_t;  // frame 0 means "never"; the first frame is 1

struct ButtonRecord {
  FrameStamp down_frame = 0;
  FrameStamp up_frame = 0;
  bool held = false;

  // A press while held (key repeat, a doubled event) changes nothing.
  void press(FrameStamp now) {
    if (held) return;
    held = true;
    down_frame = now;
  }
  void release(FrameStamp now) {
    if (!held) return;
    held = false;
    up_frame = now;
  }
  bool went_down(FrameStamp now) const { return down_frame == now; }
  bool went_up(FrameStamp now) const { return up_frame == now; }
};

}  // namespace cy::devices
