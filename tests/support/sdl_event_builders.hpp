#pragma once
// SDL events built by hand for tests of the input translation: no window or device needed.
#include <SDL.h>

namespace cy::sdl_events {

inline SDL_Event key_event(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

inline SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 11) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace cy::sdl_events
