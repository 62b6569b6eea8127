#pragma once
// The pallet jack as a person drives it: the driving pad steers and runs it, and driving its fork
// against a pallet takes the pallet; driving into the drop zone sets the pallet down there.
#include <string>
#include <vector>

#include "bot/bot.hpp"
#include "bot/drive.hpp"

namespace cy::bot {

// `jack` is the path of the object with the PalletJack; a route's last point is the pallet or the
// zone, the points before it lead there (out of a hall, lined up behind a pallet).
// Drives the fork against the pallet and waits until the jack has it and may be driven again.
Task jack_take(Bot& bot, std::string jack, std::vector<vec3> route);
// Drives into the drop zone until the pallet has reached its drop point.
Task jack_deliver(Bot& bot, std::string jack, std::vector<vec3> route);
// Backs the jack up with full reverse for `seconds`, wheels straight.
Task jack_back_up(Bot& bot, double seconds);

}  // namespace cy::bot
