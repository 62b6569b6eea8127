#pragma once
// The briefing card that brings each new instruction: read, then closed with its OK button.
#include "bot/bot.hpp"

namespace cy::bot {

// Waits until the card has slid fully in (a tap while it moves may miss), then taps OK and waits
// until the panel is gone, so nothing behind the card is hidden from the pointer.
Task close_briefing(Bot& bot);

}  // namespace cy::bot
