#pragma once
// Keys are named as SDL names them ("A", "Left", "Escape", "F11", "1", "Space"); names are
// matched without regard to case.
#include <SDL_keycode.h>

#include <string>
#include <string_view>

namespace cy::devices {

// Throws std::invalid_argument naming the key when SDL knows no key of that name.
SDL_Keycode key_from_name(std::string_view name);
std::string key_name(SDL_Keycode key);

}  // namespace cy::devices
