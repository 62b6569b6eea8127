#pragma once
// What game code asks of the player's input, besides the named axes (axes.hpp): keys that went down
// this frame, the first touch and its phase, the primary pointer button. The input system behind
// it is fed by SDL events in a window and by input scripts headless.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/devices/touch_table.hpp"

namespace cy::rig {

bool key_went_down(std::string_view key_name);  // SDL key names: "A", "Escape", "1", "Left"
bool key_held(std::string_view key_name);
// A button of the first gamepad, by SDL's name: "a", "b", "x", "y", "start", "rightshoulder".
bool pad_button_went_down(std::string_view button_name);
// Also "lefttrigger" and "righttrigger": held while pulled past half way, so a trigger can stand for
// an on-screen button as the shoulders do.
bool pad_button_held(std::string_view button_name);

// For scene checks: "" when the devices know a key (a gamepad button) of that name, else the
// problem, naming `field`.
std::string key_name_problem(const std::string& field, const std::string& name);
std::string pad_button_problem(const std::string& field, const std::string& name);

int touch_count();
struct TouchInfo {
  int id;
  devices::TouchPhase phase;
  vec2 position;  // window pixels, origin top-left
  vec2 delta;     // since the last frame
};
std::optional<TouchInfo> touch(int index);  // index 0: the first touch

bool pointer_went_down();  // primary mouse button, or the first touch beginning
bool pointer_held();
bool pointer_went_up();
vec2 pointer_position();  // window pixels, origin top-left; follows the first touch while there is one

// The pointer (the first touch, else the mouse) is over an overlay widget that catches it, or holds
// a press that began on one: world dragging ignores such presses.
bool pointer_over_ui();

}  // namespace cy::rig
