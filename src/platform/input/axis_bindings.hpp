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
  std::string padAxis;   // SDL pad axis name ("leftx"), empty: none; read from the first pad
  bool invertPad = false;  // SDL's stick y grows downwards; invert it for "up is +1"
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
// past its dead zone.
float binding_value(const AxisBinding& binding, const devices::InputState& input);

// Empty when every key and pad axis name is known, else what is wrong.
std::string check_binding(const AxisBinding& binding);

}  // namespace cy
