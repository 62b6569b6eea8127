#pragma once
// Keyboard and gamepad bindings of the rig's named axes. The game always has "Horizontal"
// (A/D, Left/Right, left stick x) and "Vertical" (W/S, Up/Down, left stick y, up positive); a
// scene adds its own with an AxisBindings component, for example "SCranRotateHor" on A/D and the
// left stick, beside the on-screen pad that also writes it.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/devices/input_state.hpp"

namespace cy {

struct AxisBinding {
  std::string axis;
  std::vector<std::string> negativeKeys;  // SDL key names
  std::vector<std::string> positiveKeys;
  std::string padAxis;     // SDL pad axis name ("leftx"), empty: none; read from the first pad
  bool invertPad = false;  // SDL's stick y grows downwards; invert it for "up is +1"

  // The names above as SDL codes: SDL's name look-ups are too slow for every frame, so
  // binding_value looks them up on first use and again only after a name changed.
  struct Codes {
    std::vector<std::string> negative_names, positive_names;
    std::string pad_name;
    std::vector<SDL_Keycode> negative, positive;
    SDL_GameControllerAxis pad = SDL_CONTROLLER_AXIS_INVALID;
    bool known = false;
  };
  mutable Codes codes;
};

class AxisBindings : public Component {
 public:
  std::vector<AxisBinding> bindings;

  // Every live (active and enabled) AxisBindings of every world, in the order they became live:
  // the input system reads them each frame without searching the scene.
  static const std::vector<AxisBindings*>& live();
  void on_enable() override;
  void on_disable() override;
  ~AxisBindings() override;
};

const std::vector<AxisBinding>& default_axis_bindings();

// A held key gives exactly -1 or +1 (both directions held: 0); with no key held, the pad stick
// past its dead zone. Without `keys` only the stick counts. A name SDL does not know throws
// std::invalid_argument.
float binding_value(const AxisBinding& binding, const devices::InputState& input, bool keys = true);

// Empty when every key and pad axis name is known, else what is wrong.
std::string check_binding(const AxisBinding& binding);

}  // namespace cy
