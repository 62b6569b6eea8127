#pragma once
// The touch-control rig's named analogue axes, each in -1..+1 ("SCranRotateHor", "Vertical"...).
// On-screen controls, key and pad bindings and input scripts write them; machines read them.
#include <string>
#include <string_view>

namespace cy::axes {

float get(std::string_view name);  // 0 for an axis nobody has written
void set(std::string_view name, float value);  // clamped to -1..+1
void clear();

}  // namespace cy::axes
