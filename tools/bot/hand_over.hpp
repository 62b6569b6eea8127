#pragma once
// The trailer levels' opening, whichever crane takes over.
#include <string>

#include "bot/bot.hpp"

namespace cy::bot {

// The truck and trailer of `level` (a path ending in "/") driven onto their marker until it
// reports, then the crane's panel (`panel`, under the level) awaited and its briefing read and closed.
Task truck_to_crane(Bot& bot, std::string level, std::string panel);

}  // namespace cy::bot
