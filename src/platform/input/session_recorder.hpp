#pragma once
// Records a played session as an input script (`--record FILE`): keys as held or tapped, the mouse
// and fingers as the input system took them, each line stamped with the frame's real time, so
// replaying the file with `--input` gives the same frames. On-screen controls are not written:
// they follow from the pointer lines. Gamepads are not recorded.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_system.hpp"

namespace cy {

class SessionRecorder : public System {
 public:
  // nullptr with `error` set when the file cannot be written.
  static std::unique_ptr<SessionRecorder> open(InputSystem& input, const std::string& file, std::string& error);
  ~SessionRecorder() override;

  void end_frame(World& world) override;  // writes the frame's lines

 private:
  SessionRecorder(InputSystem& input, std::ofstream out);
  InputSystem& input_;
  std::ofstream out_;
  std::vector<std::string> pending_;
};

}  // namespace cy
