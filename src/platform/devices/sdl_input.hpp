#pragma once
// Turns SDL events into InputState changes: keys by key name, mouse buttons and motion, fingers
// as touches with small stable ids, game controllers as pad slots. Mouse events SDL makes up
// from fingers, and finger events it makes up from the mouse, are skipped: each device reports
// only itself. The window losing focus releases everything.
#include <SDL.h>
#include <glm/vec2.hpp>

#include <map>
#include <utility>

#include "platform/devices/input_state.hpp"

namespace cy::devices {

class SdlInput {
 public:
  // `window_size` in the same pixels as mouse positions; finger positions are scaled by it.
  SdlInput(InputState& state, glm::vec2 window_size);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Returns whether the event was an input event it used. A controller that is plugged in is
  // opened here; that needs SDL_INIT_GAMECONTROLLER, without it the controller is skipped.
  bool feed(const SDL_Event& event);

  void set_window_size(glm::vec2 size) { window_size_ = size; }
  glm::vec2 window_size() const { return window_size_; }

 private:
  bool feed_touch(const SDL_TouchFingerEvent& finger);
  bool feed_window(const SDL_WindowEvent& window);
  void controller_added(int device_index);
  void controller_removed(SDL_JoystickID instance);
  int pad_slot(SDL_JoystickID instance);
  int free_touch_id() const;

  InputState& state_;
  glm::vec2 window_size_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;  // finger -> touch id
  std::map<SDL_JoystickID, int> pads_;                           // instance -> pad slot
  std::map<SDL_JoystickID, SDL_GameController*> opened_;
};

}  // namespace cy::devices
