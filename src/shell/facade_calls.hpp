#pragma once
// The shell reaches the monetisation facade only through here: a missing facade is a scene
// error, reported once per call in the log instead of crashing the game.
#include "monetisation/tovik_sdk.hpp"

namespace cy {

TovikSdk* facade();
// A full-screen ad is on the screen (it takes every tap until it is closed).
bool ad_card_showing();

}  // namespace cy
