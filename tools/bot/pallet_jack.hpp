#pragma once
// The pallet jack as a person drives it: the driving pad steers and runs it, and driving its fork
// against a pallet takes the pallet; driving (or backing) into the drop zone sets it down there.
#include <string>
#include <vector>

#include "bot/bot.hpp"
#include "bot/drive.hpp"

namespace cy::bot {

// `jack` is the path of the object with the PalletJack.
// Drives the fork against the pallet at the end of `route` (the points before it lead there) and
// waits until the jack has it and may be driven again.
Task jack_take(Bot& bot, std::string jack, std::vector<vec3> route);
// Backs straight into the drop zone behind the jack until the pallet has reached its drop point.
Task jack_back_into_zone(Bot& bot, std::string jack);

}  // namespace cy::bot
