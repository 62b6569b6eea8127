#pragma once
// The game's music: short loops written note by note and rendered with the clip synthesiser.
// Each loop is a whole number of bars; what rings past its end is folded onto its start, so it
// repeats without a seam.
#include "sound_synth.hpp"

namespace cy::tools {

// A calm loop under the menus: four bars of slow pads, a soft bass and a bell arpeggio.
Samples menu_music();

// A brisk loop under the levels: eight bars of drums, a bouncing bass, offbeat chords and a tune.
Samples level_music();

}  // namespace cy::tools
