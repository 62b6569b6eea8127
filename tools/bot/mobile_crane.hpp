#pragma once
// The truck-mounted mobile crane as a person works it once it stands on its pad: the rig axes
// "MobilerCranRH" slew the superstructure, "MobilerCraneRV" luff the boom, "MobilerCraneLH" run the
// telescope and "MobilerCraneLV" pay out (-1) or haul in (+1) the rope, the same axes its hold
// buttons and keys (J/L, I/K, U/O, R/F) drive.
#include <string>

#include "bot/bot.hpp"

namespace cy::bot {

// Brakes the crane's truck (or any vehicle at `vehicle`) until it stands still: a crane on a quay
// that rolls on after the pedals are let go ends up in the harbour.
Task park(Bot& bot, std::string vehicle);

// `crane` is the path of the object with the MobileTowerCrane.
// Slews and runs the telescope (luffing when the telescope is at an end) until the hook hangs over
// `point`.
Task mobile_over(Bot& bot, std::string crane, vec3 point);
// Over the load, lowers the hook until it has grabbed the load, waits out the grab and raises it.
Task mobile_pick(Bot& bot, std::string crane, vec3 load);
// Over the target, lowers until the hook has set its load down, then raises the empty hook.
Task mobile_place(Bot& bot, std::string crane, vec3 target);

}  // namespace cy::bot
