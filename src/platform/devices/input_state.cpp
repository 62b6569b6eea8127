/*
 * Stamps key and mouse changes with the current frame number and looks them up again by key code
 * or button number. Records are created on the first change and stay in their maps; look-ups
 * create none and fall back to a shared idle record.
 */
#include "platform/devices/input_state.hpp"

namespace cy::devices {
namespace {

const ButtonRecord kNeverPressed{};

template <typename Map, typename Key>
const ButtonRecord& record_or_never(const Map& map, const Key& key) {
  auto found = map.find(key);
  return found == map.end() ? kNeverPressed : found->second;
}

}  // namespace

void InputState::begin_frame() {
  // Moving the number on is what ends "went down this frame": a press stamped 5 stops matching
  // once the frame is 6.
  ++frame_;
  touches_.begin_frame();
}

void InputState::press_key(SDL_Keycode key) { keys_[key].press(frame_); }
void InputState::release_key(SDL_Keycode key) { keys_[key].release(frame_); }

bool InputState::key_held(SDL_Keycode key) const { return record_or_never(keys_, key).held; }

const ButtonRecord& InputState::key(std::string_view name) const { return record_or_never(keys_, key_from_name(name)); }

void InputState::pointer_down(float x, float y, MouseButton button) {
  pointer_move(x, y);
  mouse_buttons_[static_cast<int>(button)].press(frame_);
}

void InputState::pointer_up(float x, float y, MouseButton button) {
  pointer_move(x, y);
  mouse_buttons_[static_cast<int>(button)].release(frame_);
}

const ButtonRecord& InputState::mouse(MouseButton button) const {
  return record_or_never(mouse_buttons_, static_cast<int>(button));
}

void InputState::release_all() {
  for (auto& [key, record] : keys_) record.release(frame_);
  for (auto& [button, record] : mouse_buttons_) record.release(frame_);
  // Touches are cancelled rather than released, and gamepad axes keep their values.
  touches_.cancel_all();
  gamepads_.release_all(frame_);
}

}  // namespace cy::devices
