#pragma once
// The touch-control rig's named analogue axes, each in -1..+1 ("SCranRotateHor", "Vertical"...).
// On-screen controls, key and pad bindings and input scripts write them; machines read them.
//
// Two ways to write: `set` stores a value that lasts until something changes it (input scripts);
// a source (an on-screen control, a key binding) `hold`s a value while it is pressed and lets go
// on release, which returns the axis to 0. While sources hold non-zero values the strongest one
// is read, so the pad, A/D and the stick can all drive one axis.
#include <string>
#include <string_view>

namespace cy::axes {

// The mouse wheel's notches this frame (back to 0 in a frame without any), for the camera rigs' zoom.
inline constexpr std::string_view kScrollWheel = "Mouse ScrollWheel";

float get(std::string_view name);              // 0 for an axis nobody has written
void set(std::string_view name, float value);  // clamped to -1..+1
void clear();

using Source = const void*;  // whatever identifies the writer, usually the control itself
void hold(Source source, std::string_view name, float value);  // clamped to -1..+1
void let_go(Source source, std::string_view name);
void let_go_all(Source source);  // every axis the source holds

}  // namespace cy::axes
