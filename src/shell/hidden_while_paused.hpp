#pragma once
// Marks a hint or a card of game play (the tutorial strip, the briefing, a level's hint card) that
// the pause panel hides: its text would run through the panel's title and buttons. The game
// manager hides the marked objects that are shown when it pauses and shows them again on resume;
// an outcome panel (Level Complete, Game Over) hides them for good.
#include "platform/core/component.hpp"

namespace cy {

class HiddenWhilePaused : public Component {};

}  // namespace cy
