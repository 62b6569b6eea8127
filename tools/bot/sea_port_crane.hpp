#pragma once
// The sea-port crane as a person works it on a phone: the trolley slider runs the trolley along
// the track (left end towards the crane's +Z, the sea; right end back), the rope slider pays out
// (left end) and hauls in (right end); the middle of either stops it. A slider stays where it was
// pressed, and a grab puts both back to the middle, so every move is a fresh press.
#include <string>

#include "bot/bot.hpp"

namespace cy::bot {

// `crane` is the path of the object with the SeaPortCrane.
// Runs the trolley until the hook hangs over `point` along the track (within 0.15 m).
Task port_over(Bot& bot, std::string crane, vec3 point);
// Over the load, pays out until the hook has grabbed it, waits out the freeze and lifts it clear.
Task port_pick(Bot& bot, std::string crane, vec3 load);
// Over the target, pays out until the hook has set its load down, then lifts the empty hook.
Task port_place(Bot& bot, std::string crane, vec3 target);
// Sets `count` loads, each time the first active object at `loads` onto the first active one at
// `targets` (placed loads and used markers leave those lists).
Task port_set_all(Bot& bot, std::string crane, std::string loads, std::string targets, int count);

// Presses the slider at `path` at the point of `value` (-1, 0 or 1) unless it already reads it.
Task set_slider(Bot& bot, std::string path, float value);

}  // namespace cy::bot
