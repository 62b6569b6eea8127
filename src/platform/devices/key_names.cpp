/*
 * Translates between key names and SDL key codes, turning SDL's unknown-key result into an
 * exception.
 */
#include "platform/devices/key_names.hpp"

#include <SDL_keyboard.h>

#include <stdexcept>

namespace cy::devices {

SDL_Keycode key_from_name(std::string_view name) {
  // SDL needs a terminated string, which a string_view need not be.
  const std::string text(name);
  const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
  if (key == SDLK_UNKNOWN) throw std::invalid_argument("input: no key named \"" + text + "\"");
  return key;
}

std::string key_name(SDL_Keycode key) { return SDL_GetKeyName(key); }

}  // namespace cy::devices
