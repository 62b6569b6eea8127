#pragma once
// The tower crane as a person works it: the direction pad slews the jib ("SCranRotateHor") and runs
// the trolley ("SCranRotateVer"), the Lower and Raise buttons pay out and haul in the rope.
#include <string>

#include "bot/bot.hpp"

namespace cy::bot {

// `crane` is the path of the object with the CranController.
// Slews and runs the trolley until the hook hangs over `point` (within a quarter of a metre).
Task tower_over(Bot& bot, std::string crane, vec3 point);
// Over the load, lowers the hook until it has grabbed the load, waits out the grab and raises it.
Task tower_pick(Bot& bot, std::string crane, vec3 load);
// Over the target, lowers until the hook has set its load down, then raises the empty hook.
Task tower_place(Bot& bot, std::string crane, vec3 target);

// Sets `count` loads, each time the first active object at `loads` onto the first active one at
// `targets` (placed loads and used markers leave those lists).
Task tower_set_all(Bot& bot, std::string crane, std::string loads, std::string targets, int count);

}  // namespace cy::bot
