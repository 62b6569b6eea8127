#pragma once
// Everything the player's devices say, stamped by frame. begin_frame() starts a frame; every
// change fed after it belongs to that frame, so "went down this frame" is true in exactly the
// frame the press was fed in. SDL events feed it through SdlInput; headless input scripts feed
// it by these plain calls. Bad names and impossible touch changes throw std::invalid_argument.
#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <glm/vec2.hpp>

#include <span>
#include <string_view>
#include <unordered_map>

#include "platform/devices/button_record.hpp"
#include "platform/devices/gamepads.hpp"
#include "platform/devices/key_names.hpp"
#include "platform/devices/touch_table.hpp"

namespace cy::devices {

enum class MouseButton {
  left = SDL_BUTTON_LEFT,
  middle = SDL_BUTTON_MIDDLE,
  right = SDL_BUTTON_RIGHT,
  x1 = SDL_BUTTON_X1,
  x2 = SDL_BUTTON_X2
};

class InputState {
 public:
  void begin_frame();
  FrameStamp frame() const { return frame_; }

  // Keys by SDL key name ("A", "Left", "Escape", "F11", "1") or SDL key code.
  void press_key(std::string_view name) { press_key(key_from_name(name)); }
  void release_key(std::string_view name) { release_key(key_from_name(name)); }
  void press_key(SDL_Keycode key);
  void release_key(SDL_Keycode key);
  bool key_held(std::string_view name) const { return key(name).held; }
  bool key_held(SDL_Keycode key) const;
  bool key_went_down(std::string_view name) const { return key(name).went_down(frame_); }
  bool key_went_up(std::string_view name) const { return key(name).went_up(frame_); }

  // The mouse, in window pixels. A press or release also moves the pointer there.
  void pointer_down(float x, float y, MouseButton button = MouseButton::left);
  void pointer_up(float x, float y, MouseButton button = MouseButton::left);
  void pointer_move(float x, float y) { pointer_ = glm::vec2(x, y); }
  glm::vec2 pointer_position() const { return pointer_; }
  bool mouse_held(MouseButton button = MouseButton::left) const { return mouse(button).held; }
  bool mouse_went_down(MouseButton button = MouseButton::left) const { return mouse(button).went_down(frame_); }
  bool mouse_went_up(MouseButton button = MouseButton::left) const { return mouse(button).went_up(frame_); }

  // Touches, in window pixels; see TouchTable for the phases.
  void touch(int id, TouchPhase phase, float x, float y) { touches_.apply(id, phase, {x, y}); }
  std::span<const Touch> touches() const { return touches_.touches(); }
  const Touch* find_touch(int id) const { return touches_.find(id); }

  // Gamepads by slot; axes and buttons by SDL name ("leftx", "a") or SDL enum.
  void set_gamepad_axis(int pad, std::string_view axis, float value) {
    set_gamepad_axis(pad, gamepad_axis_from_name(axis), value);
  }
  void set_gamepad_axis(int pad, SDL_GameControllerAxis axis, float value) { gamepads_.set_axis(pad, axis, value); }
  void press_gamepad_button(int pad, std::string_view button) {
    press_gamepad_button(pad, gamepad_button_from_name(button));
  }
  void press_gamepad_button(int pad, SDL_GameControllerButton button) { gamepads_.press(pad, button, frame_); }
  void release_gamepad_button(int pad, std::string_view button) {
    release_gamepad_button(pad, gamepad_button_from_name(button));
  }
  void release_gamepad_button(int pad, SDL_GameControllerButton button) { gamepads_.release(pad, button, frame_); }
  void connect_gamepad(int pad) { gamepads_.connect(pad); }
  void disconnect_gamepad(int pad) { gamepads_.disconnect(pad, frame_); }
  float gamepad_axis(int pad, std::string_view axis) const { return gamepads_.axis(pad, gamepad_axis_from_name(axis)); }
  bool gamepad_held(int pad, std::string_view button) const { return pad_button(pad, button).held; }
  bool gamepad_went_down(int pad, std::string_view button) const { return pad_button(pad, button).went_down(frame_); }
  bool gamepad_went_up(int pad, std::string_view button) const { return pad_button(pad, button).went_up(frame_); }
  bool gamepad_connected(int pad) const { return gamepads_.connected(pad); }
  Gamepads& gamepads() { return gamepads_; }
  const Gamepads& gamepads() const { return gamepads_; }

  // The window lost focus: held keys and buttons go up in this frame, touches are cancelled.
  void release_all();

 private:
  const ButtonRecord& key(std::string_view name) const;
  const ButtonRecord& mouse(MouseButton button) const;
  const ButtonRecord& pad_button(int pad, std::string_view name) const {
    return gamepads_.button(pad, gamepad_button_from_name(name));
  }

  FrameStamp frame_ = 1;
  std::unordered_map<SDL_Keycode, ButtonRecord> keys_;
  std::unordered_map<int, ButtonRecord> mouse_buttons_;
  glm::vec2 pointer_{0.0f};
  TouchTable touches_;
  Gamepads gamepads_;
};

}  // namespace cy::devices
