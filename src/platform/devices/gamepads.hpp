#pragma once
// Game controllers in SDL's standard layout, by pad slot 0, 1, 2... Axes are kept raw and read
// through the dead zone, so a value set by a script and one from a stick behave alike.
#include <SDL_gamecontroller.h>

#include <array>
#include <string_view>
#include <vector>

#include "platform/devices/button_record.hpp"

namespace cy::devices {

constexpr int kMaxGamepads = 8;

// SDL's names: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger" and
// "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright". Throw std::invalid_argument.
SDL_GameControllerAxis gamepad_axis_from_name(std::string_view name);
SDL_GameControllerButton gamepad_button_from_name(std::string_view name);

class Gamepads {
 public:
  // Pad slots outside 0..kMaxGamepads-1, or axes and buttons outside SDL's layout, throw
  // std::invalid_argument. Any change to a pad marks it connected.
  void connect(int pad);
  void disconnect(int pad, FrameStamp now);                          // held buttons go up, axes return to rest
  void set_axis(int pad, SDL_GameControllerAxis axis, float value);  // clamped to -1..1
  void press(int pad, SDL_GameControllerButton button, FrameStamp now);
  void release(int pad, SDL_GameControllerButton button, FrameStamp now);
  void release_all(FrameStamp now);

  // Sticks give -1..1, triggers 0..1; values inside the dead zone read 0 and the rest is
  // rescaled so the reading still reaches 1 at full travel. Unknown pads read 0.
  float axis(int pad, SDL_GameControllerAxis axis) const;
  const ButtonRecord& button(int pad, SDL_GameControllerButton button) const;
  bool connected(int pad) const;

  void set_dead_zone(float dead_zone);  // 0 <= dead_zone < 1
  float dead_zone() const { return dead_zone_; }

 private:
  struct Pad {
    bool connected = false;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<ButtonRecord, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  };

  Pad& pad_for_change(int pad);
  const Pad* pad_if_known(int pad) const;

  std::vector<Pad> pads_;
  float dead_zone_ = 0.15f;
};

}  // namespace cy::devices
